/*
 * Builds the small level that the hero's tests run in and drives it one tick at a time. The
 * constructor fills the shared EngineObject with pictures, input, a profile and sound, then adds
 * the horse and the hero to its sprite engine. Tests put him in place with StandAt, choose the
 * mount with SetOnFoot and advance with Tick, which sets the keys, polls the keyboard and then
 * moves the sprites. The sound engine reports what it plays through a callback into Sounds, which
 * Played searches. StandAt resets the stance, so special states have to be set after it.
 */
#include "HeroTestEngine.h"

#include "KSCursor.h"
#include "game/KSBox.h"
#include "game/KSProfiles.h"
#include "kit/KitImages.h"
#include "kit/KitKeyboard.h"
#include "sound/KSNullSoundBackend.h"
#include "sound/KSSoundEngine.h"
#include "streams/KSPackedStreams.h"

namespace {

// Every effect the hero asks for.
const char* const HeroSounds[] = {
    "player_move.wav",       "playerhorse_move.wav",  "player_jump.wav",        "player_crouch.wav",
    "player_die.wav",        "player_horseshoe.ogg",  "player_longstand.wav",   "player_attack.wav",
    "player_attackcrouch.wav", "player_attackhang.wav", "player_stamp.wav",     "player_item.wav",
    "player_energy.wav",     "player_bonusaddons.wav", "player_specialitem.wav", "player_poison.wav",
    "player_life.wav",       "player_win.wav",        "player_hit.wav",         "curtain_close.wav",
    "player_trampoline.wav", "player_hanging.wav",    "player_climbing.wav",    "player_attackwalk.wav",
    "player_ascend.wav",     "start.ogg",             "player_hitenemy.wav",    "counter.wav",
};

// Every picture of the hero tests is one plain colour.
constexpr std::uint32_t kPictureColour = 0xFF3060C0u;


}  // namespace

THeroTest::THeroTest() {
  TKSEngine& e = EngineObject;
  AddPicture("hero.test", TestHeroWidth, TestHeroHeight, kPictureColour, TestHeroFrames);
  AddPicture("horse.test", TestHorseWidth, TestHorseHeight, kPictureColour, 1);
  AddPicture("box.test", TestBoxSize, TestBoxSize, kPictureColour, 1);
  for (const char* name : {"edit.particle", "points.particle", "energy.particle", "bonusaddons.particle",
                           "life.particle", "progress.particle", "firework.particle", "buttons.particle",
                           "bubble.particle", "fire.particle", "hitenemy.particle"}) {
    AddPicture(name, 4, 4, kPictureColour, 1);
  }
  for (const char* name : {"special_item1.level", "special_item2.level", "special_item3.level", "horseshoe.level"}) {
    AddPicture(name, 30, 30, kPictureColour, 1);
  }
  AddPicture("stone.level", 20, 20, kPictureColour, 1);
  AddPicture("sky.sky", 800, 600, kPictureColour, 1);
  e.Keyboard = MakeOwned<TKitKeyboard>();
  e.Cursor = MakeOwned<TKSCursor>(e.Images.get());
  e.Streams = MakeOwned<TPackedStreams>();
  // The store keeps a reference to the streams, so they are made first. The path leads to a
  // directory that is not meant to exist, which keeps the tests away from real saved games.
  e.Profiles = MakeOwnedAs<TKSProfileStore, TKSProfiles>("/nonexistent/hero-test.sav", *e.Streams);
  // Profile() dereferences the current profile, so one has to be created before the two settings
  // below.
  GameProfiles(e)->CreateProfile("Hero");
  Profile().UnKey = true;
  Profile().Progress = 8;  // a platform level
  e.SoundEngine = MakeOwned<TKSSoundEngine>(std::make_unique<TKSNullSoundBackend>());
  const std::uint8_t bytes[4] = {0, 0, 0, 0};
  // Four zero bytes stand in for the sound data; the tests compare only names, and the null
  // backend plays nothing.
  for (const char* name : HeroSounds) e.SoundEngine->LoadSound(name, SoundKindEffect, bytes);
  // The callback holds this, so the sound engine must not outlive the fixture; the destructor
  // resets it for that reason.
  e.SoundEngine->OnPlay = [this](const TSound& sound) { Sounds.push_back(sound.Name); };
  e.Paused = false;

  // This sprite and the two after it are handed to the sprite engine and not deleted here; Horse
  // and Hero are plain pointers into it.
  auto* frame = new TSprite(&Sprites());
  frame->SetName("GamePlay");
  Horse = new TKSCameraSprite(&Sprites());
  Horse->SetName("GameplayHorse");
  Horse->Camera = e.Camera.get();
  Horse->SetImageName("horse.test");
  // Far from the hero's start at (400, 300), so the horse is out of reach until a test moves it or
  // he dismounts.
  Horse->WorldX = Horse->WorldY = -100.0f;
  Hero = new TKSMyPlayer(&Sprites());
  Hero->SetName("GameplayPlayer");
  TPlayerAnimationSet set;
  // One strip for all the animations, so the tests can count on eight ticks whichever of them is
  // playing.
  for (TPlayerAnimation& anim : set) anim = {"hero.test", TestHeroFrames, TestHeroSpeed};
  Hero->SetAnimations(set, false);
  Hero->SetImageName("hero.test");
  // Comes last because it starts the standing animation, which needs the set given above.
  StandAt(StartX, StartY);
}

THeroTest::~THeroTest() {
  // The sprites go first, then the sound engine whose callback writes to Sounds, both while the
  // members of this fixture still exist.
  EngineObject.SpriteEngine.reset();
  EngineObject.SoundEngine.reset();
}

TProfile& THeroTest::Profile() const { return *GameProfiles(EngineObject)->Current(); }

// LevelFlag is true on foot and false on the horse. The profile and the animation set have to
// change together, or the hero would be drawn for one mount and moved by the rules of the other.
void THeroTest::SetOnFoot(bool onFoot) {
  Profile().LevelFlag = onFoot;
  TPlayerAnimationSet set;
  for (TPlayerAnimation& anim : set) anim = {"hero.test", TestHeroFrames, TestHeroSpeed};
  Hero->SetAnimations(set, onFoot);
}

void THeroTest::StandAt(float x, float y) {
  Hero->WorldX = x;
  Hero->WorldY = y;
  Hero->X = x;
  Hero->Y = y;
  Hero->SetVerticalState(TKSCameraPlayer::StateGround);
  // The floor lies ten pixels above the lower edge of the picture: at y 300 its top is 300 + 60 -
  // 10 = 350. It is so wide that no walk in these tests can leave it.
  Hero->SetSupport(-100000, 100000, static_cast<int>(y) + TestHeroHeight / 2 - 10, static_cast<int>(y) + 1000);
  Hero->State = PlayerStand;
  Hero->StartAnim(AnimStand, true);
}

void THeroTest::Tick(std::initializer_list<int> held) {
  TKitKeyboard& keyboard = *EngineObject.Keyboard;
  // Old keys are released and new ones pressed before the single poll, so a key present in both
  // ticks is seen as still down and not as a new press.
  for (int key : Held) keyboard.SetKey(key, false);
  Held = held;
  for (int key : Held) keyboard.SetKey(key, true);
  keyboard.Update();
  Step(1);
}

void THeroTest::Ticks(int n, std::initializer_list<int> held) {
  for (int i = 0; i < n; ++i) Tick(held);
}

TBox& THeroTest::AddBox(int spriteType, int collideType, float x, float y, int width, int height,
                        const std::string& name) {
  auto* box = new TBox(&Sprites());
  // Unnamed boxes become Box0, Box1 and so on, which keeps lookups by name unambiguous.
  box->SetName(name.empty() ? "Box" + std::to_string(BoxCount++) : name);
  box->SetImageName("box.test");
  box->SpriteType = spriteType;
  box->CollideType = collideType;
  // The position is the centre of the box: at x 380 with a width of 100 it covers 330 to 430.
  box->WorldX = x;
  box->WorldY = y;
  box->X = x;
  box->Y = y;
  box->BodyWidth = width;
  box->BodyHeight = height;
  box->Active = true;
  return *box;
}

void THeroTest::SetOnFootBody() {
  // Half width 15 and half height 50 around the hero's screen centre.
  Hero->BodyLeft = static_cast<int>(Hero->X) - 15;
  Hero->BodyRight = static_cast<int>(Hero->X) + 15;
  Hero->BodyTop = static_cast<int>(Hero->Y) - 50;
  Hero->BodyBottom = static_cast<int>(Hero->Y) + 50;
}

// Tells only that the sound was played since Sounds was last cleared, not when or how often.
bool THeroTest::Played(const std::string& sound) const {
  for (const std::string& name : Sounds) {
    if (name == sound) return true;
  }
  return false;
}
