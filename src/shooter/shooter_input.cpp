/*
 * Polls keys, mouse buttons and wheel on each Update and stores them as flags on the component,
 * where other components such as pickups read them. Hold and press flags are overwritten on each
 * call, weapon slots change only when a key goes down or up, and movement goes straight to the
 * walker. With keyboard off, Update touches nothing, so the fields keep what other code puts
 * there.
 */
#include "platform/shooter.h"

namespace shooter {

// A slot outside 0 to 9 gets a throwaway flag, cleared on each call, so it reads as false and
// writes to it are lost.
bool& ShooterInput::SelectPress(int slot) {
  static bool scratch = false;
  switch (slot) {
    case 0:
      return selectWeapon0;
    case 1:
      return selectWeapon1;
    case 2:
      return selectWeapon2;
    case 3:
      return selectWeapon3;
    case 4:
      return selectWeapon4;
    case 5:
      return selectWeapon5;
    case 6:
      return selectWeapon6;
    case 7:
      return selectWeapon7;
    case 8:
      return selectWeapon8;
    case 9:
      return selectWeapon9;
  }
  scratch = false;
  return scratch;
}

void ShooterInput::Update() {
  if (!keyboard) return;
  namespace in = eng::input;
  fireHold = in::Key("f") || in::Key("left ctrl") || in::MouseButton(1);
  zoomHold = in::Key("z");
  jumpPress = in::Key("space");
  reloadPress = in::Key("r");
  usePress = in::Key("e");
  sprintHold = in::Key("left shift");
  float wheel = in::MouseWheel();
  // Holding Q stands in for a small turn of the wheel and overrides the real one.
  mouseWheel = in::Key("q") ? 0.1f : wheel;
  for (int i = 0; i < kSlotCount; ++i) {
    // Builds the key's name from the slot number: 3 becomes "3".
    char name[2] = {char('0' + i), 0};
    if (in::KeyDown(name)) SelectPress(i) = true;
    if (in::KeyUp(name)) SelectPress(i) = false;
  }
  if (auto* walker = GetComponent<ShooterWalker>(); walker && walker->inputEnabled) {
    float y = float(in::Key("w")) - float(in::Key("s"));
    float x = float(in::Key("d")) - float(in::Key("a"));
    if (x != 0 || y != 0) {
      walker->moving = true;
      walker->inputX = x;
      walker->inputY = y;
      // Sprinting works only with a forward part to the movement; W and S together cancel out to
      // 0.
      walker->sprintActive = sprintHold && y > 0;
      keyMoving_ = true;
    } else if (keyMoving_) {
      walker->moving = false;
      walker->inputX = walker->inputY = 0;
      walker->sprintActive = false;
      keyMoving_ = false;
    }
  }
}

void ShooterInput::Describe(eng::TypeBuilder<ShooterInput>& t) {
  t.Field("fireHold", &ShooterInput::fireHold)
      .Field("zoomHold", &ShooterInput::zoomHold)
      .Field("mouseWheel", &ShooterInput::mouseWheel)
      .Field("reloadPress", &ShooterInput::reloadPress)
      .Field("jumpPress", &ShooterInput::jumpPress)
      .Field("sprintHold", &ShooterInput::sprintHold)
      .Field("usePress", &ShooterInput::usePress)
      .Field("selectWeapon0", &ShooterInput::selectWeapon0)
      .Field("selectWeapon1", &ShooterInput::selectWeapon1)
      .Field("selectWeapon2", &ShooterInput::selectWeapon2)
      .Field("selectWeapon3", &ShooterInput::selectWeapon3)
      .Field("selectWeapon4", &ShooterInput::selectWeapon4)
      .Field("selectWeapon5", &ShooterInput::selectWeapon5)
      .Field("selectWeapon6", &ShooterInput::selectWeapon6)
      .Field("selectWeapon7", &ShooterInput::selectWeapon7)
      .Field("selectWeapon8", &ShooterInput::selectWeapon8)
      .Field("selectWeapon9", &ShooterInput::selectWeapon9)
      .Field("firebtn_GUI", &ShooterInput::firebtn_GUI)
      .Field("zoombtn_GUI", &ShooterInput::zoombtn_GUI)
      .Field("switchbtn_GUI", &ShooterInput::switchbtn_GUI)
      .Field("reloadbtn_GUI", &ShooterInput::reloadbtn_GUI)
      .Field("jumpbtn_GUI", &ShooterInput::jumpbtn_GUI)
      .Field("keyboard", &ShooterInput::keyboard);
}
SF_COMPONENT(ShooterInput);

}  // namespace shooter
