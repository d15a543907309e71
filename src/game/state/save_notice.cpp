/*
 * Polls the preference store every frame and turns a change in its notice or failure count into a
 * countdown, which text and background then follow.
 */
#include "game/state/save_notice.h"

namespace game {

// The readout sits on a child, which exists only once the whole object has
// been built.
void SaveNotice::Start() {
  text_ = gameObject()->GetComponentInChildren<eng::ScreenText>();
  background_ = GetComponent<eng::ScreenPicture>();
  Show(false);
}

void SaveNotice::Update() {
  const eng::PrefStore& store = eng::Prefs();
  const std::string notice = store.SaveNotice();
  const long failures = store.FailedSaves();
  // The failure count restarts the countdown when the same text comes again. A notice already
  // there on the first frame differs from the empty noticeSeen_, so it shows too.
  if (!notice.empty() && (failures != failuresSeen_ || notice != noticeSeen_)) left_ = showSeconds;
  failuresSeen_ = failures;
  noticeSeen_ = notice;
  if (left_ > 0) left_ -= eng::time::UnscaledDeltaTime();
  if (text_ && left_ > 0) text_->SetText(notice);
  Show(left_ > 0 && !notice.empty());
}

void SaveNotice::Show(bool on) {
  if (text_ && !on) text_->SetText("");
  if (background_) background_->color.a = on ? 0.75f : 0.f;
}

void SaveNotice::Describe(eng::TypeBuilder<SaveNotice>& t) {
  t.Field("showSeconds", &SaveNotice::showSeconds);
}
SF_COMPONENT(SaveNotice);

}  // namespace game
