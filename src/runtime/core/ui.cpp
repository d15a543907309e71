#include "platform/ui.h"

#include <algorithm>

#include "platform/app.h"
#include "runtime/core/world.h"

namespace eng {

namespace {
Vec2 CanvasScale() {
  World& w = World::Current();
  return {float(w.screenWidth()) / kCanvasWidth, float(w.screenHeight()) / kCanvasHeight};
}

UIRect* ParentRect(const GameObject* o) {
  for (GameObject* p = o->parent(); p; p = p->parent())
    if (auto* r = p->GetComponent<UIRect>()) return r;
  return nullptr;
}

// Effective draw order: an element's own order, else the nearest ancestor's.
int EffectiveOrder(const GameObject* o) {
  for (const GameObject* p = o; p; p = p->parent()) {
    if (auto* img = p->GetComponent<ScreenPicture>(); img && img->order != 0) return img->order;
    if (auto* txt = p->GetComponent<ScreenText>(); txt && txt->order != 0) return txt->order;
  }
  return 0;
}

// Every picture and text there is, live or not, in no particular order: the
// hit test and the overlay look them up here instead of walking every object
// of the scene (a mission holds a thousand and more, and the touch controls
// test each finger at every physics step).
std::vector<Component*>& AllScreenElements() {
  static std::vector<Component*> all;
  return all;
}

void Forget(Component* c) {
  auto& all = AllScreenElements();
  all.erase(std::remove(all.begin(), all.end(), c), all.end());
}

// Below any child's index: an object's own components come before its
// children, as a walk of the scene meets them.
constexpr int kOwnComponent = -(1 << 20);

// Where a walk of `world` from its roots (parents before children, each
// object's components in turn, hidden subtrees left out) meets `c`, as
// indices from the root down: keys sort in the walk's order. False where
// the walk does not meet it.
bool WalkKey(const World& world, const Component* c, std::vector<int>& key) {
  key.clear();
  const GameObject* o = c->gameObject();
  if (o->pendingDestroy()) return false;
  const auto& own = o->components();
  const auto mine =
      std::find_if(own.begin(), own.end(), [c](const auto& p) { return p.get() == c; });
  key.push_back(kOwnComponent + int(mine - own.begin()));
  for (const GameObject* p = o;; p = p->parent()) {
    if (!p->activeInHierarchy()) return false;
    const GameObject* up = p->parent();
    const auto& siblings = up ? up->children() : world.roots();
    const auto at = std::find(siblings.begin(), siblings.end(), p);
    if (at == siblings.end()) return false;  // a tree outside the world
    key.push_back(int(at - siblings.begin()));
    if (!up) break;
  }
  std::reverse(key.begin(), key.end());
  return true;
}

struct Element {
  Component* component;
  int order;
  std::vector<int> walk;
};

// Live pictures and texts in draw order, bottom first: by order, and those
// of one order as a walk of the scene meets them.
std::vector<Element> ElementsInOrder() {
  const World& world = World::Current();
  std::vector<Element> out;
  std::vector<int> key;
  for (Component* c : AllScreenElements()) {
    if (!c->isActiveAndEnabled() || !WalkKey(world, c, key)) continue;
    out.push_back({c, EffectiveOrder(c->gameObject()), key});
  }
  std::sort(out.begin(), out.end(), [](const Element& a, const Element& b) {
    return a.order != b.order ? a.order < b.order : a.walk < b.walk;
  });
  return out;
}

float GroupAlpha(const GameObject* o, bool* blocks) {
  float a = 1;
  for (const GameObject* p = o; p; p = p->parent()) {
    if (auto* g = p->GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
      a *= g->alpha;
      if (blocks && !g->blocksRaycasts) *blocks = false;
    }
  }
  return a;
}

void SendPointer(GameObject* o, void (Component::*hook)()) {
  if (!o || o->pendingDestroy()) return;
  // Copy first: a handler may add or remove components.
  std::vector<Component*> targets;
  for (auto& c : o->components())
    if (c->isActiveAndEnabled()) targets.push_back(c.get());
  for (Component* c : targets) {
    try {
      (c->*hook)();
    } catch (const std::exception& e) {
      app::LogWarning(std::string("error in ") + c->type().name + " pointer event: " + e.what());
    }
  }
}
}  // namespace

// ------------------------------------------------------------------ UIRect

Rect UIRect::CanvasRect() const {
  UIRect* parent = ParentRect(gameObject());
  Rect p = parent ? parent->CanvasRect() : Rect{0, 0, kCanvasWidth, kCanvasHeight};
  if (stretch) return p;
  Vec2 anchorPoint{p.x + anchor.x * p.w, p.y + anchor.y * p.h};
  Vec2 topLeft = anchorPoint + pos - pivot * size;
  return {topLeft.x, topLeft.y, size.x, size.y};
}

Rect UIRect::PixelRect() const {
  Rect c = CanvasRect();
  Vec2 s = CanvasScale();
  return {c.x * s.x, c.y * s.y, c.w * s.x, c.h * s.y};
}

void UIRect::SetPixelRect(Rect px) {
  Vec2 s = CanvasScale();
  Rect c{px.x / s.x, px.y / s.y, px.w / s.x, px.h / s.y};
  UIRect* parent = ParentRect(gameObject());
  Rect p = parent ? parent->CanvasRect() : Rect{0, 0, kCanvasWidth, kCanvasHeight};
  stretch = false;
  size = {c.w, c.h};
  Vec2 anchorPoint{p.x + anchor.x * p.w, p.y + anchor.y * p.h};
  pos = Vec2(c.x, c.y) + pivot * size - anchorPoint;
}

void UIRect::Describe(TypeBuilder<UIRect>& t) {
  t.Field("anchor", &UIRect::anchor)
      .Field("pivot", &UIRect::pivot)
      .Field("pos", &UIRect::pos)
      .Field("size", &UIRect::size)
      .Field("stretch", &UIRect::stretch);
}
SF_COMPONENT(UIRect);

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha).Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}
SF_COMPONENT(CanvasGroup);

namespace {
// Never destroyed: a world torn down at exit may outlive any static here.
std::vector<ShownAhead*>& AllShownAhead() {
  static auto* all = new std::vector<ShownAhead*>;
  return *all;
}
}  // namespace

ShownAhead::ShownAhead() {
  AllShownAhead().push_back(this);
}

ShownAhead::~ShownAhead() {
  auto& all = AllShownAhead();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<ShownAhead*>& ShownAhead::All() {
  return AllShownAhead();
}

void ShownAhead::Describe(TypeBuilder<ShownAhead>& t) {
  t.Field("once", &ShownAhead::once);
}
SF_COMPONENT(ShownAhead);

// ------------------------------------------------------------------- ScreenPicture

UIRect* ScreenPicture::rect() const {
  return gameObject()->GetComponent<UIRect>();
}

ScreenPicture::ScreenPicture() {
  AllScreenElements().push_back(this);
}

ScreenPicture::~ScreenPicture() {
  Forget(this);
}

void ScreenPicture::Awake() {
  if (!rect()) gameObject()->AddComponent<UIRect>();
}

Rect ScreenPicture::PixelRect() const {
  UIRect* r = rect();
  return r ? r->PixelRect() : Rect{};
}

void ScreenPicture::SetPixelRect(Rect px) {
  UIRect* r = rect();
  if (!r) r = gameObject()->AddComponent<UIRect>();
  r->SetPixelRect(px);
}

float ScreenPicture::EffectiveAlpha() const {
  return color.a * GroupAlpha(gameObject(), nullptr);
}

bool ScreenPicture::HitTest(Vec2 pixel) const {
  if (!isActiveAndEnabled() || !raycastTarget) return false;
  bool blocks = true;
  float alpha = color.a * GroupAlpha(gameObject(), &blocks);
  if (!blocks || alpha <= 0.01f) return false;
  return PixelRect().Contains(pixel);
}

void ScreenPicture::Describe(TypeBuilder<ScreenPicture>& t) {
  t.Field("picture", &ScreenPicture::picture)
      .Field("color", &ScreenPicture::color)
      .Field("order", &ScreenPicture::order)
      .Field("raycastTarget", &ScreenPicture::raycastTarget)
      .Field("preserveAspect", &ScreenPicture::preserveAspect);
}
SF_COMPONENT(ScreenPicture);

ScreenText::ScreenText() {
  AllScreenElements().push_back(this);
}

ScreenText::~ScreenText() {
  Forget(this);
}

void ScreenText::Awake() {
  if (!gameObject()->GetComponent<UIRect>()) gameObject()->AddComponent<UIRect>();
}

void ScreenText::Describe(TypeBuilder<ScreenText>& t) {
  t.Field("text", &ScreenText::text)
      .Field("fontSize", &ScreenText::fontSize)
      .Field("color", &ScreenText::color)
      .Field("align", &ScreenText::align)
      .Field("bold", &ScreenText::bold)
      .Field("order", &ScreenText::order);
}
SF_COMPONENT(ScreenText);

// ------------------------------------------------------------------ Button

void ActionList::Run() const {
  for (const ButtonAction& a : actions) {
    if (!a.target) continue;
    switch (a.kind) {
      case ButtonAction::Kind::Show:
        a.target->SetActive(true);
        break;
      case ButtonAction::Kind::Hide:
        a.target->SetActive(false);
        break;
      case ButtonAction::Kind::Call: {
        const TypeInfo* type = TypeRegistry::Get().Find(a.component);
        Component* c = type ? a.target->GetComponent(*type) : nullptr;
        if (!c) {
          app::LogWarning("button action: no " + a.component + " on " + a.target->Path());
          break;
        }
        const MethodInfo* m = c->type().FindMethod(a.method);
        if (!m) {
          app::LogWarning("button action: no method " + a.component + "." + a.method);
          break;
        }
        m->call(c, a.arg);
        break;
      }
    }
  }
}

namespace detail {
// Actions travel as lists [kind, target, component, method, arg] so that
// cloning remaps their targets like any other reference.
Value ActionToValue(const ActionList& list) {
  ValueList out;
  for (const ButtonAction& a : list.actions) {
    ValueList item{Value(int(a.kind)), Value(a.target), Value(a.component), Value(a.method), a.arg};
    out.push_back(Value(std::move(item)));
  }
  return Value(std::move(out));
}

ActionList ActionFromValue(const Value& v) {
  ActionList list;
  if (!v.Is<ValueList>()) return list;
  for (const Value& item : v.As<ValueList>()) {
    if (!item.Is<ValueList>() || item.As<ValueList>().size() != 5) continue;
    const ValueList& f = item.As<ValueList>();
    ButtonAction a;
    a.kind = ButtonAction::Kind(f[0].Is<int>() ? f[0].As<int>() : 0);
    a.target = f[1].Is<GameObject*>() ? f[1].As<GameObject*>() : nullptr;
    a.component = f[2].Is<std::string>() ? f[2].As<std::string>() : "";
    a.method = f[3].Is<std::string>() ? f[3].As<std::string>() : "";
    a.arg = f[4];
    list.actions.push_back(std::move(a));
  }
  return list;
}
}  // namespace detail

void Button::OnPointerEnter() {
  hovering_ = true;
  if (!hoverPicture || !interactable) return;
  if (auto* img = GetComponent<ScreenPicture>()) {
    normal_ = img->picture;
    img->picture = hoverPicture;
  }
}

void Button::OnPointerExit() {
  if (hovering_ && hoverPicture) {
    if (auto* img = GetComponent<ScreenPicture>(); img && img->picture == hoverPicture)
      img->picture = normal_;
  }
  hovering_ = false;
}

void Button::OnDisable() {
  OnPointerExit();
}

void Button::OnPointerClick() {
  if (interactable) Press();
}

void Button::Press() {
  onClick.Run();
}

void Button::Describe(TypeBuilder<Button>& t) {
  t.Field("onClick", &Button::onClick)
      .Field("interactable", &Button::interactable)
      .Field("hoverPicture", &Button::hoverPicture)
      .Method("Press", &Button::Press);
}
SF_COMPONENT(Button);

// ------------------------------------------------------- hit test, drawing

namespace ui {
ScreenPicture* HitTest(Vec2 pixel) {
  auto elements = ElementsInOrder();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    auto* img = dynamic_cast<ScreenPicture*>(it->component);
    if (img && img->HitTest(pixel)) return img;
  }
  return nullptr;
}

std::vector<Drawn> DrawnInOrder() {
  std::vector<Drawn> out;
  for (const Element& el : ElementsInOrder()) {
    GameObject* o = el.component->gameObject();
    float group = GroupAlpha(o, nullptr);
    if (auto* img = dynamic_cast<ScreenPicture*>(el.component)) {
      float alpha = img->color.a * group;
      if (alpha > 0 && !img->unseen) out.push_back({img, img->PixelRect(), alpha});
    } else if (auto* txt = dynamic_cast<ScreenText*>(el.component)) {
      auto* rect = o->GetComponent<UIRect>();
      float alpha = txt->color.a * group;
      if (rect && !txt->text.empty() && alpha > 0) out.push_back({txt, rect->PixelRect(), alpha});
    }
  }
  return out;
}
}  // namespace ui

void World::ProcessPointers(const FrameInput& in) {
  for (const PointerEvent& e : in.pointers) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const PointerState& p) { return p.id == e.id; });
    PointerState* p = it != pointers_.end() ? &*it : nullptr;
    ScreenPicture* hit = ui::HitTest({e.x, e.y});
    GameObject* hitObj = hit ? hit->gameObject() : nullptr;
    // The mouse hovers without a press; fingers only exist while down.
    PointerState* hoverState = p ? p : (e.id == -1 ? &mouseHover_ : nullptr);
    if (!hoverState) continue;
    if (hoverState->hover != hitObj && e.phase != PointerEvent::Phase::Cancel) {
      GameObject* old = hoverState->hover;
      hoverState->hover = hitObj;
      SendPointer(old, &Component::OnPointerExit);
      SendPointer(hitObj, &Component::OnPointerEnter);
    }
    switch (e.phase) {
      case PointerEvent::Phase::Down:
        hoverState->pressed = hitObj;
        SendPointer(hitObj, &Component::OnPointerDown);
        break;
      case PointerEvent::Phase::Up: {
        GameObject* pressed = hoverState->pressed;
        hoverState->pressed = nullptr;
        SendPointer(pressed, &Component::OnPointerUp);
        if (pressed && pressed == hitObj) SendPointer(hitObj, &Component::OnPointerClick);
        if (e.id != -1) {
          GameObject* old = hoverState->hover;
          hoverState->hover = nullptr;
          SendPointer(old, &Component::OnPointerExit);
        }
        break;
      }
      case PointerEvent::Phase::Cancel:
        hoverState->pressed = nullptr;
        break;
      case PointerEvent::Phase::Move:
        break;
    }
    if (e.id == -1 && hoverState != &mouseHover_) mouseHover_ = *hoverState;
  }
}

namespace {

Draw2D ToDraw2D(Component* c, const Rect& pixels, float alpha) {
  Draw2D d;
  d.x = pixels.x, d.y = pixels.y, d.w = pixels.w, d.h = pixels.h;
  if (auto* img = dynamic_cast<ScreenPicture*>(c)) {
    d.kind = img->picture ? Draw2D::Kind::Picture : Draw2D::Kind::Fill;
    d.picture = img->picture.desc;
    d.color = img->color;
  } else {
    auto* txt = static_cast<ScreenText*>(c);
    d.kind = Draw2D::Kind::Text;
    d.text = txt->text;
    d.fontSize = txt->fontSize * CanvasScale().y;
    d.color = txt->color;
    d.align = txt->align;
    d.bold = txt->bold;
  }
  d.color.a = alpha;
  return d;
}

// The pictures and texts of a tree that would show were it live (a detached
// scene being loaded) or shown (a hidden part of the live one: `asShown`
// holds for its root), as they are laid out now; what its scripts change
// when they start is not known yet. A button's hover picture is drawn where
// its picture is, as soon as a pointer passes over it.
void Upcoming(const GameObject* o, std::vector<Draw2D>& out, bool asShown = false) {
  if (!asShown && !o->activeSelf()) return;
  for (const auto& c : o->components()) {
    if (!c->enabled()) continue;
    if (auto* img = dynamic_cast<ScreenPicture*>(c.get()); img && img->picture) {
      if (img->color.a <= 0) continue;
      out.push_back(ToDraw2D(img, img->PixelRect(), img->color.a));
      if (auto* button = o->GetComponent<Button>(); button && button->enabled() &&
                                                    button->hoverPicture &&
                                                    button->hoverPicture != img->picture) {
        out.push_back(out.back());
        out.back().picture = button->hoverPicture.desc;
      }
    } else if (auto* txt = dynamic_cast<ScreenText*>(c.get()); txt && !txt->text.empty()) {
      if (auto* rect = o->GetComponent<UIRect>(); rect && txt->color.a > 0)
        out.push_back(ToDraw2D(txt, rect->PixelRect(), txt->color.a));
    } else if (auto* maker = dynamic_cast<const MakesPictures*>(c.get())) {
      std::vector<MakesPictures::Made> made;
      maker->PicturesItMakes(made);
      const Vec2 scale = CanvasScale();
      for (const MakesPictures::Made& m : made) {
        if (!m.picture) continue;
        Draw2D d;
        d.picture = m.picture.desc;
        d.w = m.size.x * scale.x, d.h = m.size.y * scale.y;
        out.push_back(d);
      }
    }
  }
  for (const GameObject* child : o->children()) Upcoming(child, out);
}

}  // namespace

void World::BuildOverlay(RenderFrame& frame) {
  for (const ui::Drawn& drawn : ui::DrawnInOrder())
    frame.overlay.push_back(ToDraw2D(drawn.component, drawn.pixels, drawn.alpha));
}

void World::AheadOverlay(std::vector<Draw2D>& out) const {
  for (const GameObject* root : aheadRoots_) Upcoming(root, out);
  // What shows by being shown itself comes first; what waits for a hidden
  // parent too (the player's pain flash, before the player is on) after it.
  std::vector<const GameObject*> later;
  for (const ShownAhead* ahead : ShownAhead::All()) {
    const GameObject* o = ahead->gameObject();
    if (!o || o->activeSelf() || o->pendingDestroy() || (ahead->once && ahead->shown())) continue;
    // Only the live scene's: one built ahead is listed through its roots.
    const GameObject* root = o;
    while (root->parent()) root = root->parent();
    if (std::find(roots_.begin(), roots_.end(), root) == roots_.end()) continue;
    if (o->parent() && !o->parent()->activeInHierarchy())
      later.push_back(o);
    else
      Upcoming(o, out, true);
  }
  for (const GameObject* o : later) Upcoming(o, out, true);
}

}  // namespace eng
