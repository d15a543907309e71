// The first-person shooter framework as the game sees it: the player, his
// movement, weapons and weapon set, enemies, input state, sights, world
// recentring, the ammunition and health read-outs, the death fade, pickups
// and hazard volumes. Every role is a component placed in scene files, so
// every tunable is a declared field (scenes/shooter/templates.json has ready
// rigs: the player with his camera and weapons, an enemy soldier, pickups).
//
// The game changes the framework only through shooter::Hooks (below): each
// hook runs at one fixed moment of the framework's flow. Unset hooks do
// nothing (and the sound gate lets every sound play).
#pragma once

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace shooter {

class ShooterEnemy;
class ShooterEnemyAI;
class ShooterInput;
class ShooterPlayer;
class ShooterWalker;
class ShooterWeapon;
class ShooterWeaponSet;

// ---------------------------------------------------------------------------
// Hooks the game installs (once, at launch or from a component's Awake).
struct Hooks {
  // Sound gate: asked at the moment each gated framework sound would start
  // (fire, empty click, reload, ready, switch, sights up/down, casing impact,
  // player pain/death/slow motion, jump, footsteps, enemy death, enemy fire).
  // False leaves only the sound out. Unset = play.
  std::function<bool()> soundFxOn;
  // When a weapon set starts, before it numbers its slots and selects its
  // first weapon: the game may set `backupWeapon` (the equipped weapon).
  std::function<void(ShooterWeaponSet&)> weaponSetStarting;
  // At the beginning of each frame of a weapon set, before its own work.
  std::function<void(ShooterWeaponSet&)> weaponSetFrame;
  // Right after a dead enemy's object has been replaced by its dead body and
  // removed; the framework then removes its minimap icon at once. Enemies
  // without a dead body never get here.
  std::function<void(ShooterEnemy&)> enemyRemoved;
  // The ammunition read-out's pair changed (first frame always publishes).
  std::function<void(int magazine, int reserve)> ammoChanged;
  // The health read-out's value changed (first frame always publishes).
  std::function<void(float hitPoints)> healthChanged;
  // One second after the death fade reached full black, just before the
  // fade object is destroyed.
  std::function<void()> deathFadeEnded;
  // Asked when a weapon may shoot again after a sprint ended; false keeps it
  // lowered. Unset = true.
  std::function<bool()> mayFireAfterSprint;
  // After each shot of a player's weapon, with how many of its pellets struck
  // a living enemy (0 for a miss).
  std::function<void(ShooterWeapon&, int enemyHits)> shotFired;
  // The player lost hit points to an attacker standing at `from` (the killing
  // hit included).
  std::function<void(float amount, eng::Vec3 from)> playerHurtFrom;
};
Hooks& GetHooks();
// Back to all-unset (tests).
void ResetHooks();

// Plays `sound` through the sound gate: at `position`, or on `source` when
// given. Returns whether it played.
bool PlayGated(eng::Sound sound, eng::Vec3 position, float volume = 1,
               eng::AudioSource* source = nullptr);
// Plays `sound` whatever the gate says (landing, impacts, pickups...).
void PlayUngated(eng::Sound sound, eng::Vec3 position, float volume = 1,
                 eng::AudioSource* source = nullptr);

// ---------------------------------------------------------------------------
// The player's intentions for this frame. The game fills it from the
// on-screen controls; nothing else writes it except the weapon set, which
// clears `mouseWheel` presses it has served only when `consumeWheel` is set.
class ShooterInput : public eng::Component {
 public:
  bool fireHold = false;  // fire while true
  bool zoomHold = false;  // aim down the sights while true
  float mouseWheel = 0;   // > 0 next owned weapon, < 0 previous, 0 nothing
  bool reloadPress = false;
  bool jumpPress = false;
  bool sprintHold = false;
  bool usePress = false;  // use the pickup in front of the player
  // Select-weapon presses by slot. A press switches when it turns true
  // (and as soon as that slot's weapon is owned, if it is not yet).
  bool selectWeapon0 = false, selectWeapon1 = false, selectWeapon2 = false, selectWeapon3 = false,
       selectWeapon4 = false, selectWeapon5 = false, selectWeapon6 = false, selectWeapon7 = false,
       selectWeapon8 = false, selectWeapon9 = false;
  // The on-screen buttons (set in the scene, read by the game's control mapping).
  eng::ScreenPicture* firebtn_GUI = nullptr;
  eng::ScreenPicture* zoombtn_GUI = nullptr;
  eng::ScreenPicture* switchbtn_GUI = nullptr;
  eng::ScreenPicture* reloadbtn_GUI = nullptr;
  eng::ScreenPicture* jumpbtn_GUI = nullptr;
  // Desktop play: WASD, shift, space, R, E, Q/wheel and the mouse buttons add
  // to the values above. Off by default (the phone has no keys).
  bool keyboard = false;

  static constexpr int kSlotCount = 10;
  bool& SelectPress(int slot);  // slot 0..9; others alias a scratch flag
  void Update() override;
  static void Describe(eng::TypeBuilder<ShooterInput>& t);

 private:
  bool keyMoving_ = false;
};

// ---------------------------------------------------------------------------
// Movement: walks the player's CharacterController along the view's
// heading, sprints, jumps, falls, steps with footstep sounds and bobs the
// head. Lives on the player object with ShooterPlayer.
class ShooterWalker final : public eng::Component {
 public:
  // Input (the game's joystick mapping writes these).
  bool moving = false;        // walking input active
  float inputX = 0;           // sideways input -1..1
  float inputY = 0;           // forward input -1..1
  bool sprintActive = false;  // sprinting (while moving forward)
  // Tunables.
  float walkSpeed = 4.5f;
  float sprintSpeed = 7.5f;
  float aimSpeedFactor = 0.6f;  // speed while aiming
  float jumpSpeed = 6.5f;
  float eyeHeight = 1.6f;              // above the foot point
  float stepInterval = 0.5f;           // seconds between footsteps at walking speed
  float bobAmount = 1.2f;              // head-bob angles at walking speed, degrees
  float landSoundSpeed = 4;            // landings faster than this are heard
  float fallDamageSpeed = 14;          // landings faster than this hurt...
  float fallDamagePerSpeed = 8;        // ...by this many hit points per m/s above it
  eng::GameObject* viewObj = nullptr;  // whose heading walking follows; null = own
  eng::GameObject* mainObj = nullptr;  // the object that holds the player rig
  eng::Sound footstepSnd, jumpSnd, landSnd;
  // State, written by the walker.
  bool jumping = false;
  bool grounded = false;
  float fallDistance = 0;  // fallen since leaving the ground (0 on it)
  float leanAmt = 0;       // -1..1 lean; the rig has no lean input yet
  float leanPos = 0;       // sideways offset of the lean, metres
  eng::Vec3 bob{0.f};      // head-bob angles now, degrees (x pitch, y yaw, z roll)
  // How far the bob turned since the last frame: the camera follower adds
  // this every frame and springs back to rest, so the view sways by the bob
  // itself, at any frame rate, and is level again once the walk ends.
  eng::Vec3 bobAngles{0.f};
  float dampOriginX = 0;     // camera offset from the player, sideways
  float dampOriginY = 0;     // camera offset above the player (eye height + bob)
  bool inputEnabled = true;  // false after death

  ShooterInput* input() const { return input_; }
  eng::Vec3 velocity() const { return velocity_; }
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<ShooterWalker>& t);

 private:
  ShooterInput* input_ = nullptr;
  eng::CharacterController* controller_ = nullptr;
  eng::Vec3 bobShown_{0.f};  // `bob` as the last frame handed it on
  eng::Vec3 velocity_{0.f};
  float airTopY_ = 0;
  float stepTimer_ = 0;
  float bobPhase_ = 0;
  bool wasGrounded_ = true;
  bool jumpHeld_ = false;
};

// ---------------------------------------------------------------------------
// The player: hit points, damage with pain sounds, healing, death with the
// death fade, slow motion. Tag the object "Player".
class ShooterPlayer final : public eng::Component {
 public:
  float hitPoints = 100;
  float maximumHitPoints = 100;
  bool zoomed = false;  // aiming down the sights (written by ShooterSights)
  bool dead = false;
  bool drowning = false;     // picks the drowning pain and death sounds
  float bigPainDamage = 25;  // a single hit of this much or more is a big pain
  ShooterWeaponSet* weaponSet = nullptr;
  eng::Sound painLittle, painBig, painDrown, die, dieDrown;
  eng::Sound slowMoOnSnd, slowMoOffSnd;
  float slowMoScale = 0.4f;
  eng::Picture fadePicture;  // the death fade's 1 x 1 black picture
  // Hit feedback: a red screen flash object (optional), shown briefly.
  eng::GameObject* painFlash = nullptr;

  // Dies when hit points fall below 1. Ignored once dead.
  void ApplyDamage(float amount);
  // The same, by an attacker at `from`, so the player can be shown where it came from.
  void ApplyDamageFrom(float amount, eng::Vec3 from);
  // Capped at maximumHitPoints. Ignored once dead.
  void HealPlayer(float amount);
  void SetSlowMotion(bool on);
  bool slowMotion() const { return slowMotion_; }
  // Where enemies aim.
  eng::Vec3 aimPoint() const;

  void Awake() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<ShooterPlayer>& t);

 private:
  void Die();
  bool slowMotion_ = false;
  double flashUntil_ = 0;
};

// ---------------------------------------------------------------------------
// One weapon of the player's weapon set. Its object is active while it is
// drawn; its children are the first-person model (drawn as overlay meshes).
class ShooterWeapon : public eng::Component {
 public:
  std::string weaponName;
  bool owned = false;       // the set only selects and cycles owned weapons
  bool unarmed = false;     // slot 0: no model, cannot fire
  bool canShoot = true;     // false while lowered (sprinting)
  bool sprintState = true;  // the sprint-reload state the joystick mapping clears
  int magazineSize = 30;
  int bulletsLeft = 30;  // rounds in the magazine
  int ammo = 120;        // rounds in reserve
  int maxAmmo = 240;
  float fireRate = 0.1f;  // seconds between shots
  bool automatic = true;  // keeps firing while the trigger is held
  float damage = 20;
  int pellets = 1;  // rays per shot (shotgun)
  float range = 200;
  float spread = 2;           // cone half-angle in degrees, from the hip
  float aimSpread = 0.5f;     // while aiming
  float reloadTime = 2;       // whole magazine
  bool roundByRound = false;  // shotgun: one round each roundReloadTime
  float roundReloadTime = 0.5f;
  float zoomFov = 45;  // field of view while aiming
  bool scope = false;  // sniper: the scope overlay while aiming
  float recoil = 2;    // view kick in degrees per shot
  float force = 2;     // push on hit bodies (visual)
  eng::Sound fireSnd, emptySnd, reloadSnd, reloadLastSnd, readySnd;
  std::vector<eng::Sound> casingSounds;  // one is picked when a casing lands
  bool ejectCasings = true;
  eng::GameObject* muzzleFlash = nullptr;  // shown for a moment after each shot
  eng::GameObject* model = nullptr;        // kicked back on each shot

  // State.
  bool reloading = false;
  bool shooting() const { return shotFlash_ > 0; }

  // The trigger: fires once if it may (else the empty click). Returns whether a shot went off.
  bool PullTrigger();
  void Reload();
  void CancelReload();
  bool CanReload() const {
    return !unarmed && !reloading && bulletsLeft < magazineSize && ammo > 0;
  }
  ShooterWeaponSet* set() const { return set_; }

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<ShooterWeapon>& t);

 private:
  friend class ShooterWeaponSet;
  void Shoot();
  void FinishReload();
  void EjectCasing();
  ShooterWeaponSet* set_ = nullptr;
  double nextShotAt_ = 0;
  double reloadDoneAt_ = 0;
  bool triggerWasHeld_ = false;
  bool emptyClicked_ = false;
  bool wasSprintBlocked_ = false;
  float shotFlash_ = 0;
  float kick_ = 0;
  eng::Vec3 modelRest_{0.f};
  bool haveRest_ = false;
};

// ---------------------------------------------------------------------------
// The player's weapons: an ordered list of slots from 0 (slot 0 is the
// unarmed weapon), the current weapon and the backup weapon (the slot it
// falls back to when the current weapon is dropped or stops being owned,
// and the one it starts with). Empty slots are allowed (null entries).
class ShooterWeaponSet : public eng::Component {
 public:
  std::vector<ShooterWeapon*> weaponOrder;  // the slots
  int currentWeapon = 0;
  int backupWeapon = 0;
  float switchTime = 0.35f;         // lowered-to-raised time of a switch
  ShooterInput* input = nullptr;    // null = the player's
  ShooterPlayer* player = nullptr;  // null = the one in the parents
  eng::Sound switchSnd;
  bool switching = false;

  ShooterWeapon* CurrentWeapon() const;
  ShooterWeapon* WeaponAt(int slot) const;
  bool Selectable(int slot) const;  // exists, owned (slot 0 always)
  // Switches now if the slot is selectable; false otherwise.
  bool SelectWeapon(int slot);
  // The next (+1) or previous (-1) selectable slot after the current, wrapping; current if none.
  int NextOwned(int direction) const;

  void SelectWeaponSlot(int slot) { SelectWeapon(slot); }  // for bound buttons and scenarios

  void Start() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<ShooterWeaponSet>& t);

 private:
  void Draw(int slot);
  bool started_ = false;
  float switchLeft_ = 0;
  bool lastPress_[ShooterInput::kSlotCount] = {};
  int pendingSlot_ = -1;
  bool wheelHeld_ = false;
};

// ---------------------------------------------------------------------------
// Aiming down the sights: narrows the main camera's view to the current
// weapon's zoomFov, moves the weapon view to its aim place, shows the scope
// for scoped weapons; also carries the strafe-roll amounts the camera uses.
class ShooterSights : public eng::Component {
 public:
  float sprintStrafeRoll = 2;  // camera roll per unit of sideways input, sprinting
  float walkStrafeRoll = 1;    // ... walking
  float jumpOffset = 0;        // landing dip of the weapon view (the camera writes it)
  float normalFov = 60;
  float zoomSpeed = 8;
  eng::Vec3 aimOffset{-0.12f, 0.05f, 0};    // weapon view shift while aiming
  eng::GameObject* weaponView = nullptr;    // the first-person models' root
  eng::GameObject* scopeOverlay = nullptr;  // shown while a scoped weapon aims
  eng::Sound sightsUpSnd, sightsDownSnd;
  bool aiming = false;

  void Start() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<ShooterSights>& t);

 private:
  ShooterPlayer* player_ = nullptr;
  eng::Camera* camera_ = nullptr;
  eng::Vec3 viewRest_{0.f};
  float fov_ = 60;
  float sway_ = 0;
  bool hidden_ = false;
};

// ---------------------------------------------------------------------------
// World recentring. The levels are small, so nothing is ever shifted; the
// camera reads when the last recentre happened (never: -1000) and whether the
// player rig is detached from its enclosing root object.
class ShooterRecenter : public eng::Component {
 public:
  float lastRecenterTime = -1000;  // game time
  bool removePrefabRoot = true;    // the detach-root flag
  // Records a recentre now (the camera then snaps instead of lagging).
  void Recenter();
  static void Describe(eng::TypeBuilder<ShooterRecenter>& t);
};

// ---------------------------------------------------------------------------
// Publishes (rounds in the magazine, rounds in reserve) of the current
// weapon through Hooks::ammoChanged whenever the pair changes.
class ShooterAmmoReadout : public eng::Component {
 public:
  ShooterWeaponSet* weaponSet = nullptr;  // null = the first in the scene
  int lastMagazine = -512, lastReserve = -512;
  void Update() override;
  static void Describe(eng::TypeBuilder<ShooterAmmoReadout>& t);
};

// Publishes the player's hit points, rounded, through Hooks::healthChanged
// whenever they change.
class ShooterHealthReadout : public eng::Component {
 public:
  ShooterPlayer* player = nullptr;  // null = the first in the scene
  float lastHealth = -512;
  void Update() override;
  static void Describe(eng::TypeBuilder<ShooterHealthReadout>& t);
};

// ---------------------------------------------------------------------------
// The death fade: a black picture over the whole screen whose opacity rises
// from 0 to 1 over fadeLength seconds of game time; it ends with its scene.
// One second after full black it calls Hooks::deathFadeEnded and removes
// itself. Created by the player's death on a new object tagged "fadein".
class ShooterDeathFade : public eng::Component {
 public:
  float fadeLength = 2;
  bool removePicture = true;
  eng::Picture picture;
  float opacity = 0;
  void Start() override;
  static void Describe(eng::TypeBuilder<ShooterDeathFade>& t);
  // Makes the fade object and starts it.
  static eng::GameObject* Begin(eng::Picture picture, float fadeLength = 2);

 private:
  eng::Task Run();
};

// ---------------------------------------------------------------------------
// A pickup: a trigger volume the player walks into (or uses with usePress
// within useDistance). Using it sends "PickUpItem" to the pickup's object,
// so game components there (a health pack) do their part; the framework
// itself adds healthToAdd / ammoToAdd when they are above 0.
class ShooterPickup : public eng::Component {
 public:
  bool useOnTouch = true;
  float useDistance = 2;
  float healthToAdd = 0;  // capped at the player's maximum; full health: nothing
  int ammoToAdd = 0;      // to the current weapon's reserve
  bool removeOnUse = true;
  eng::Sound pickupSnd, fullSnd;  // not gated
  float spin = 90;                // degrees per second, to make it visible
  void OnTriggerEnter(eng::Collider* other) override;
  void Update() override;
  void Use(ShooterPlayer& player);
  static void Describe(eng::TypeBuilder<ShooterPickup>& t);

  // Every pickup in play (a look round for supplies need not walk a
  // crowded scene's every object).
  static const std::vector<ShooterPickup*>& All();
  ~ShooterPickup() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool used_ = false;
  ShooterPlayer* player_ = nullptr;
  double nextLookup_ = 0;
};

// A hazard volume: hurts the player while inside (damagePerSecond), once on
// entry (damageOnEnter), or kills outright (kill).
class ShooterHazard : public eng::Component {
 public:
  float damagePerSecond = 0;
  float damageOnEnter = 0;
  bool kill = false;
  eng::Sound hurtSnd;  // not gated
  void OnTriggerEnter(eng::Collider* other) override;
  void OnTriggerExit(eng::Collider* other) override;
  void FixedUpdate() override;
  static void Describe(eng::TypeBuilder<ShooterHazard>& t);

 private:
  std::vector<ShooterPlayer*> inside_;
};

// Footstep and impact sounds of a piece of level geometry.
class ShooterSurface : public eng::Component {
 public:
  eng::Sound footstepSnd, impactSnd;
  static void Describe(eng::TypeBuilder<ShooterSurface>& t);
};

// ---------------------------------------------------------------------------
// An enemy's damage and death. On death: the death sound (gated), then,
// only with a deadBody template, the body replaces the enemy (same place),
// the enemy's object and patrol route are removed, Hooks::enemyRemoved runs
// and the minimap icon on animatedBody is removed at once. Tag enemies "Flesh".
class ShooterEnemy final : public eng::Component {
 public:
  // Read of every enemy every frame (by his figure and by the senses), so
  // first: with the component's own flags they fill its first cache line.
  bool dead = false;
  bool removed = false;

 private:
  double lastHit_ = -1e9;
  // His behaviour, as GetComponent would find it: kept as components come
  // and go, so that the passes over a crowd need not read each of his
  // components to find it.
  ShooterEnemyAI* ai_ = nullptr;

 public:
  float hitPoints = 100;
  float maxHitPoints = 100;
  float headshotFactor = 2;                 // hits above neckHeight
  float neckHeight = 1.45f;                 // above the foot point
  eng::GameObject* deadBody = nullptr;      // template of the dead body
  eng::GameObject* animatedBody = nullptr;  // the figure with the minimap icon; null = own
  eng::GameObject* patrolRoute = nullptr;   // removed with the enemy
  eng::Sound dieSnd, painSnd;               // death gated, pain not

  // A hit from `from` (the shooter's position): alerts the enemy.
  void ApplyDamage(float amount, eng::Vec3 from);
  void ApplyDamage(float amount);
  void ApplyDamageAt(float amount, eng::Vec3 from, eng::Vec3 point);
  double lastHitTime() const { return lastHit_; }
  eng::Vec3 lastHitFrom() const { return lastHitFrom_; }
  // The soldier's behaviour on the same object (the first, if several); null
  // when there is none.
  ShooterEnemyAI* ai() const { return ai_; }
  static void Describe(eng::TypeBuilder<ShooterEnemy>& t);

  // Every live enemy (for the AI's gunfire alerts and the game's counters).
  static const std::vector<ShooterEnemy*>& All();
  ~ShooterEnemy() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnComponentsChanged() override;

 private:
  void Die();
  eng::Vec3 lastHitFrom_{0.f};
};

// The soldier's behaviour: idle or patrol, notices the player by sight or by
// gunfire (or when hit), closes in, takes cover behind obstacles where the
// level has them, shoots in bursts with limited accuracy after a reaction
// delay. Needs a CharacterController and ShooterEnemy on the same object.
class ShooterEnemyAI final : public eng::Component {
  // Read of every soldier every frame (the muzzle flash's time left, and by
  // his figure whether he aims), so first: with the component's own flags
  // they fill its first cache line.
  float flash_ = 0;

 public:
  bool aiming = false;

 private:
  ShooterEnemy* enemy_ = nullptr;
  // What every step of a soldier closing in or fighting reads comes next and
  // fills the next two cache lines; what a shot, a patrol or a look for
  // cover reads comes after. A crowd thinks every step, and each soldier's
  // fields are then three lines instead of six.
  ShooterPlayer* player_ = nullptr;
  eng::CharacterController* controller_ = nullptr;
  double nextSightCheck_ = 0;
  double lastSeenAt_ = -1e9;
  double noticedAt_ = -1;
  double nextShotAt_ = 0;
  // The last heading asked for and its angle, and the rotation last given
  // for yaw_: a soldier holding his aim asks the same one step after step.
  eng::Quat turnedRotation_{1.f, 0.f, 0.f, 0.f};
  eng::Vec3 facing_{0.f};
  eng::Vec3 lastSeen_{0.f};
  float yaw_ = 0;
  float facingYaw_ = 0;
  float turnedYaw_ = std::numeric_limits<float>::quiet_NaN();

 public:
  float moveSpeed = 0;     // current walking speed
  float turnSpeed = 360;   // degrees per second
  float attackRange = 22;  // shoots from here on
  float closeRange = 8;    // stops closing in
  float reactionDelay = 0.6f;
  float runSpeed = 3.8f;
  // State, readable by the figure animation and tests.
  int state = 0;  // 0 idle, 1 patrol, 2 alert (closing in), 3 cover, 4 attack
  bool seesPlayer = false;

  std::vector<eng::GameObject*> patrolPoints;  // empty = stand idle
  float walkSpeed = 1.8f;
  float sightRange = 35;
  float fieldOfView = 120;  // degrees
  float hearingRange = 30;  // player gunfire within this alerts
  float fireInterval = 0.18f;
  int burst = 4;
  float burstPause = 1.2f;
  float accuracy = 0.35f;  // chance a shot hits a still player
  float damage = 6;
  float coverSearchRadius = 12;
  float eyeHeight = 1.55f;
  eng::Sound fireSnd;  // gated
  eng::GameObject* muzzleFlash = nullptr;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  // Alerts the enemy to the player (gunfire, a hit, a nearby ally).
  void Alert();
  static void Describe(eng::TypeBuilder<ShooterEnemyAI>& t);
  // Every enemy within hearing of `where` is alerted.
  static void NoiseAt(eng::Vec3 where);

 private:
  void Think(float dt);
  bool FindCover(eng::Vec3 threat, eng::Vec3& spot) const;
  void FaceTowards(eng::Vec3 point, float dt);
  void FireShot();
  ShooterPlayer* ThePlayer();
  double nextPlayerLookup_ = 0;
  int patrolIndex_ = 0;
  int shotsLeft_ = 0;
  double coverUntil_ = 0;
  double nextCoverSearch_ = 0;
  eng::Vec3 coverSpot_{0.f};
  bool haveCover_ = false;
};

// Code-driven motion of a low-poly figure (children named Head, Torso, ArmL,
// ArmR, LegL, LegR, Gun): walk cycle, aim pose, flinch on hits, fall on death.
// On the enemy's body object, or on a dead body (which then plays the fall).
class ShooterFigure : public eng::Component {
 public:
  float walkCycle = 2.2f;  // strides per second at walking speed
  bool deadPose = false;   // a dead body: fall over and stay down
  float removeAfter = 0;   // a dead body removes itself after this long (0 = stays)
  void Start() override;
  void LateUpdate() override;
  static void Describe(eng::TypeBuilder<ShooterFigure>& t);

 private:
  // What every frame reads comes before the limbs, which only a change of
  // pose reads: a standing crowd's figures cost two cache lines each.
  float lastSwing_ = 1e9f, lastFlinch_ = 1e9f;
  bool lastAiming_ = false;
  bool fallen_ = false;
  ShooterEnemyAI* ai_ = nullptr;
  ShooterEnemy* enemy_ = nullptr;
  float phase_ = 0;
  eng::Vec3 lastPos_{0.f};
  double bornAt_ = 0;
  eng::GameObject* parts_[7] = {};
};

// A spent casing or a short-lived effect: flies under gravity, bounces, plays
// one of the weapon's casing sounds (gated) on its first impact, then
// disappears after `lifetime`.
class ShooterDebris : public eng::Component {
 public:
  eng::Vec3 velocity{0.f};
  float lifetime = 3;
  float gravity = 9.81f;
  bool bounce = true;
  std::vector<eng::Sound> impactSounds;
  void Start() override;
  void FixedUpdate() override;
  static void Describe(eng::TypeBuilder<ShooterDebris>& t);
  ~ShooterDebris() override;
  bool effect = false;  // counted against the cap of live hit effects

 private:
  double bornAt_ = 0;
  bool hit_ = false;
  int bounces_ = 0;
};

// The framework's tunable effect colours and the placing of hit effects.
namespace fx {
// Sparks and a mark at a bullet's impact point (short-lived objects).
void Impact(eng::Vec3 point, eng::Vec3 normal, bool flesh);
}  // namespace fx

// Every random choice of the framework (enemy sight checks, hit chance, aim
// spread, pauses and cover, pellet spread, debris) comes from one generator
// that the run's seed starts.
void SeedRandom(unsigned seed);

}  // namespace shooter
