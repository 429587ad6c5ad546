// The sound engine's own logic, over the recording back end.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FakeSoundBackend.h"
#include "sound/KSSoundEngine.h"

namespace {

// The fake back end stores these bytes without decoding them, so seven bytes that form no real
// sound are enough to load. The load test compares them with what the back end received.
const std::vector<std::uint8_t> SomeBytes{'R', 'I', 'F', 'F', 1, 2, 3};

// Each test drives a real engine and then looks at two records: what the fake back end was asked
// to do, through Fake, and what the engine reported, through Log. Time passes only by calls to
// Update, so fades can be checked tick by tick.
class SoundEngineTest : public testing::Test {
 protected:
  void SetUp() override { Create(std::make_unique<TFakeSoundBackend>()); }
  // Members are destroyed in reverse order of declaration, so without this reset Log would be gone
  // before Engine, and the unload messages would be pushed into a dead vector.
  void TearDown() override { Engine.reset(); }  // it still logs while it unloads

  void Create(std::unique_ptr<TFakeSoundBackend> fake) {
    // The pointer has to be taken before the move, which leaves the unique_ptr empty. OnLog can
    // only be set once the engine exists, so messages from its constructor do not reach Log.
    Fake = fake.get();
    Engine = std::make_unique<TKSSoundEngine>(std::move(fake));
    Engine->OnLog = [this](const std::string& message) { Log.push_back(message); };
  }

  // Tests hold the returned reference across further loads, so they rely on the engine keeping
  // earlier sounds at the same address.
  TSound& Load(const std::string& name, std::uint8_t kind) { return Engine->LoadSound(name, kind, SomeBytes); }

  // Two music tracks, a positional effect and a plain effect; music volume 75, step 2.
  void LoadGameSounds() {
    Load("maintheme.ogg", SoundKindMusic);
    Load("gameover.ogg", SoundKindMusic);
    Load("gui_button.wav", SoundKindPositional);
    Load("magic.ogg", SoundKindEffect);
    // An odd volume with an even step makes the last step a partial one: 37 ticks of 2 reach 74,
    // and tick 38 has to be cut to 75 instead of reaching 76.
    Engine->SetMusicVolume(75);
    Engine->FadeInterval = 2;
  }

  void UpdateTimes(int ticks) {
    for (int tick = 0; tick < ticks; ++tick) Engine->Update();
  }

  // The channel volume the back end holds for the last play of a sound.
  int ChannelVolume(const std::string& name) { return Fake->At(Engine->Sound(name).Channel).Volume; }
  bool IsPlaying(const std::string& name) { return Engine->Sound(name).Status() == SoundStatusPlaying; }

  // Not owned: the engine holds the back end, so this pointer dangles as soon as Engine is reset.
  TFakeSoundBackend* Fake = nullptr;
  std::unique_ptr<TKSSoundEngine> Engine;
  std::vector<std::string> Log;
};

TEST_F(SoundEngineTest, LoadStoresLowerCaseNameKindAndBytes) {
  TSound& effect = Load("Gui_Button.WAV", SoundKindPositional);
  TSound& music = Load("MainTheme.ogg", SoundKindMusic);

  EXPECT_TRUE(effect.Loaded);
  // The stored name is folded to lower case, while the log line below keeps the spelling the
  // caller gave.
  EXPECT_EQ(effect.Name, "gui_button.wav");
  EXPECT_EQ(effect.Kind, SoundKindPositional);
  EXPECT_EQ(effect.Volume, 80);
  EXPECT_EQ(Fake->Samples.at(effect.SampleID).Bytes, SomeBytes);
  // Only music is streamed. Both effect kinds ask the back end for an effect sample.
  EXPECT_EQ(Fake->Samples.at(effect.SampleID).Use, TSampleUse::Effect);
  EXPECT_EQ(Fake->Samples.at(music.SampleID).Use, TSampleUse::Stream);
  EXPECT_EQ(Engine->Count(), 2);
  EXPECT_EQ(Log, (std::vector<std::string>{"Sound loaded: Gui_Button.WAV", "Sound loaded: MainTheme.ogg"}));
}

// The extension alone picks the kind, whatever its case: ogg gives a plain effect, wav a
// positional one.
TEST(SoundEngineRecords, EffectRecordsOfOggLoadAsPlainEffects) {
  EXPECT_EQ(EffectRecordKind("magic.ogg"), SoundKindEffect);
  EXPECT_EQ(EffectRecordKind("Start.OGG"), SoundKindEffect);
  EXPECT_EQ(EffectRecordKind("gui_button.wav"), SoundKindPositional);
}

// Samples are shared by name and kind together. Three loads of one name give two samples here,
// because the third load has another kind.
TEST_F(SoundEngineTest, SameNameAndKindShareOneSampleUntilTheLastUnloads) {
  TSound& first = Engine->LoadSound("step.wav", SoundKindPositional, SomeBytes, 3);
  TSound& second = Engine->LoadSound("step.wav", SoundKindPositional, SomeBytes, 7);
  TSound& otherKind = Load("step.wav", SoundKindEffect);

  EXPECT_EQ(Fake->Samples.size(), 2u);
  EXPECT_EQ(first.SampleID, second.SampleID);
  // Sharing covers the sample only; the user value belongs to the single sound, so the second load
  // keeps its own 7.
  EXPECT_EQ(second.UserData, 7);
  EXPECT_TRUE(second.Loaded);
  EXPECT_NE(otherKind.SampleID, first.SampleID);

  // The sample has two users at this point. The first Unload must leave it alone, and the second,
  // as the last user, must release it exactly once.
  first.Unload();
  EXPECT_EQ(Fake->Samples.at(second.SampleID).Unloads, 0) << "the other sound still uses the sample";
  EXPECT_GT(second.Play(false), 0);
  second.Unload();
  EXPECT_EQ(Fake->Samples.at(second.SampleID).Unloads, 1);
  EXPECT_EQ(Log.back(), "Sound unloaded: step.wav");
}

TEST_F(SoundEngineTest, FailedLoadIsLoggedStaysUnloadedAndIsNotShared) {
  Fake->LoadResult = -1;
  TSound& broken = Load("Broken.wav", SoundKindPositional);
  EXPECT_FALSE(broken.Loaded);
  EXPECT_EQ(Log.back(), "Sound not loaded: Broken.wav. ErrorCode: -1");
  // Playing an unloaded sound returns the error code and also stores it in Channel, so a caller
  // that looks at the channel later sees an error and not an old handle.
  EXPECT_EQ(broken.Play(false), SoundErrorInvalidSample);
  EXPECT_EQ(broken.Channel, SoundErrorInvalidSample);

  // Name and kind match the failed sound after case folding, so the sharing rule would pick it up.
  // The engine has to ask the back end again, or one failed load would block that name for good.
  Fake->LoadResult = 0;
  TSound& again = Load("broken.wav", SoundKindPositional);
  EXPECT_TRUE(again.Loaded);
  EXPECT_GE(again.SampleID, 1);
}

// With no log callback the failure still shows on stderr, but the success message of the second
// load is dropped. The exact comparison checks both.
TEST_F(SoundEngineTest, FailuresGoToStderrWhenNoLogIsSet) {
  Engine->OnLog = nullptr;
  Fake->LoadResult = -1;
  testing::internal::CaptureStderr();
  Load("broken.wav", SoundKindPositional);
  Fake->LoadResult = 0;
  Load("fine.wav", SoundKindPositional);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Sound not loaded: broken.wav. ErrorCode: -1\n");
}

TEST_F(SoundEngineTest, SoundLookupIgnoresCaseAndReportsMissingNames) {
  Load("maintheme.ogg", SoundKindMusic);
  TSound& first = Load("click.wav", SoundKindPositional);
  Load("click.wav", SoundKindEffect);

  for (const char* name : {"MainTheme.ogg", "MAINTHEME.OGG", "maintheme.ogg"}) {
    EXPECT_EQ(Engine->Sound(name).Name, "maintheme.ogg") << name;
  }
  // Two sounds carry this name, so comparing names would prove nothing; the addresses show which
  // of them was found.
  EXPECT_EQ(&Engine->Sound("Click.WAV"), &first) << "the first of equal names";

  // The exception is caught by hand because its text matters too: it quotes the name as the caller
  // spelled it, not the folded form.
  try {
    Engine->Sound("Missing.wav");
    FAIL() << "no error for a missing sound";
  } catch (const ESoundNotFound& error) {
    EXPECT_STREQ(error.what(), "File [Missing.wav] not found!");
  }
}

TEST_F(SoundEngineTest, EffectsPlayAtTheEffectVolumeAndFollowIt) {
  LoadGameSounds();
  Engine->SetFxVolume(60);
  TSound& positional = Engine->Sound("gui_button.wav");
  TSound& plain = Engine->Sound("magic.ogg");
  positional.Play(false);
  plain.Play(true);

  // Params holds what was passed when the sound started. The later volume changes are read through
  // ChannelVolume instead.
  const auto& p = Fake->At(positional.Channel).Params;
  EXPECT_TRUE(p.Positional);
  EXPECT_EQ(p.Volume, 60);
  EXPECT_EQ(p.Priority, 50);
  EXPECT_FLOAT_EQ(p.MinDistance, 400.0f);
  EXPECT_FLOAT_EQ(p.MaxDistance, 4000.0f);
  EXPECT_FALSE(p.Loop);
  const auto& q = Fake->At(plain.Channel).Params;
  EXPECT_FALSE(q.Positional);
  EXPECT_EQ(q.Priority, 128);
  EXPECT_EQ(q.Pan, 50);
  EXPECT_TRUE(q.Loop);

  Engine->PlayMusic("maintheme.ogg");
  // The fade-in needs 38 ticks to reach 75 and one more to hand that level to the channel, so 50
  // ticks leave the music steady before the volumes are compared.
  UpdateTimes(50);
  Engine->SetFxVolume(25);
  EXPECT_EQ(ChannelVolume("gui_button.wav"), 25);
  EXPECT_EQ(ChannelVolume("magic.ogg"), 25);
  EXPECT_EQ(ChannelVolume("maintheme.ogg"), 75) << "music follows its own volume";
  Engine->SetMusicVolume(40);
  EXPECT_EQ(ChannelVolume("magic.ogg"), 25);
  EXPECT_EQ(ChannelVolume("maintheme.ogg"), 40);
}

TEST_F(SoundEngineTest, PositionalPlayKeepsItsPositionAndVelocity) {
  LoadGameSounds();
  TSound& sound = Engine->Sound("gui_button.wav");
  sound.PlayAt({10, 20, 0}, {1, 0, 0}, false);
  const auto& p = Fake->At(sound.Channel).Params;
  EXPECT_FLOAT_EQ(p.Position.X, 10.0f);
  EXPECT_FLOAT_EQ(p.Position.Y, 20.0f);
  EXPECT_FLOAT_EQ(p.Velocity.X, 1.0f);
  // PlayAt also writes the position into the sound itself, not just into the parameters of this
  // one play.
  EXPECT_FLOAT_EQ(sound.Position.Y, 20.0f);
}

TEST_F(SoundEngineTest, FadeInRisesByTheIntervalToTheVolumeAndStops) {
  LoadGameSounds();
  Engine->PlayMusic("MainTheme.ogg");
  EXPECT_EQ(Engine->CurrentMusic, "maintheme.ogg");
  EXPECT_EQ(Fake->Plays.back().Params.Volume, 0) << "music starts silent";
  EXPECT_TRUE(Fake->Plays.back().Params.Loop);
  EXPECT_TRUE(Engine->MusicFading);
  EXPECT_TRUE(Engine->MusicFadeIn);

  int previous = 0;
  // Going from 0 to 75 in steps of 2 takes 38 ticks, the last one shortened from 2 to 1.
  for (int tick = 1; tick <= 38; ++tick) {
    Engine->Update();
    // Update sends the stored level to the channel first and then moves it on, so the channel runs
    // one tick behind MusicCurrent. After tick 38 the engine holds 75 while the channel still has
    // 74.
    EXPECT_EQ(ChannelVolume("maintheme.ogg"), previous) << "the volume of the tick before is applied, tick " << tick;
    EXPECT_EQ(Engine->MusicCurrent, std::min(2 * tick, 75)) << tick;
    EXPECT_EQ(Engine->MusicFading, tick < 38) << tick;
    previous = Engine->MusicCurrent;
  }
  // The first of these ticks brings the channel up to 75; the rest show that the level stays at
  // its target once the fade is over.
  UpdateTimes(5);
  EXPECT_EQ(Engine->MusicCurrent, 75);
  EXPECT_EQ(Engine->MusicTarget, 75);
  EXPECT_EQ(ChannelVolume("maintheme.ogg"), 75);
  EXPECT_TRUE(IsPlaying("maintheme.ogg"));
}

TEST_F(SoundEngineTest, FadeOutFallsToSilenceThenStopsAndClearsTheTrack) {
  LoadGameSounds();
  Engine->PlayMusic("maintheme.ogg");
  // 38 ticks finish the fade-in and the rest settle it, so the fade-out starts from exactly 75.
  UpdateTimes(40);
  Engine->FadeMusicOut();
  for (int tick = 1; tick < 38; ++tick) {
    Engine->Update();
    ASSERT_EQ(Engine->MusicCurrent, 75 - 2 * tick) << tick;
    ASSERT_TRUE(IsPlaying("maintheme.ogg")) << tick;
  }
  // Tick 37 left the level at 1, so this step would give -1 and is cut to 0. Reaching 0 is what
  // stops the channel and clears CurrentMusic, in the same tick.
  Engine->Update();
  EXPECT_EQ(Engine->MusicCurrent, 0);
  EXPECT_FALSE(Engine->MusicFading);
  EXPECT_EQ(Engine->CurrentMusic, "");
  EXPECT_EQ(Fake->PlayingCount(), 0);
  // Further ticks must not start anything, as no track is current now.
  const std::size_t plays = Fake->Plays.size();
  UpdateTimes(3);
  EXPECT_EQ(Fake->Plays.size(), plays);
}

TEST_F(SoundEngineTest, PlayMusicOfTheCurrentTrackRestartsItFromSilence) {
  LoadGameSounds();
  Engine->PlayMusic("maintheme.ogg");
  UpdateTimes(40);
  // The handle must be saved here, because the second PlayMusic overwrites Channel with that of
  // the new play.
  const int oldChannel = Engine->Sound("maintheme.ogg").Channel;

  Engine->PlayMusic("maintheme.ogg");
  EXPECT_FALSE(Fake->At(oldChannel).Playing);
  EXPECT_NE(Engine->Sound("maintheme.ogg").Channel, oldChannel);
  EXPECT_TRUE(IsPlaying("maintheme.ogg"));
  EXPECT_EQ(Fake->Plays.back().Params.Volume, 0);
  EXPECT_EQ(Engine->MusicCurrent, 0);
  EXPECT_TRUE(Engine->MusicFading && Engine->MusicFadeIn);
  Engine->Update();
  EXPECT_EQ(Engine->MusicCurrent, 2);
}

TEST_F(SoundEngineTest, PlayMusicDuringAFadeOutStopsTheOldTrackAtOnce) {
  LoadGameSounds();
  Engine->PlayMusic("maintheme.ogg");
  UpdateTimes(40);
  Engine->FadeMusicOut();
  // Ten ticks down from 75 leave the level at 55, so the old track is still clearly audible when
  // the new one is requested.
  UpdateTimes(10);

  Engine->PlayMusic("GameOver.ogg");
  EXPECT_FALSE(IsPlaying("maintheme.ogg"));
  EXPECT_EQ(Engine->CurrentMusic, "gameover.ogg");
  EXPECT_EQ(Engine->MusicCurrent, 0);
  EXPECT_TRUE(Engine->MusicFadeIn);
  // Sixty ticks outlast both the 38 of the new rise and the 28 the old fade-out still had to go
  // from 55, so a leftover of either would show.
  UpdateTimes(60);
  EXPECT_TRUE(IsPlaying("gameover.ogg")) << "the old fade-out must not stop the new track";
  EXPECT_EQ(Engine->MusicCurrent, 75);
  EXPECT_EQ(ChannelVolume("gameover.ogg"), 75);
}

struct VolumeDuringFade {
  bool FadeIn;
  int TicksBefore;  // level reached before the change: 2 per tick in, 75 - 2 per tick out
  int NewVolume;
  int AfterOneTick;
  bool StillFading;
};

class MusicVolumeDuringFade : public SoundEngineTest, public testing::WithParamInterface<VolumeDuringFade> {};

TEST_P(MusicVolumeDuringFade, SetsTheVolumeAtOnceAndTheFadeGoesOnFromThere) {
  const VolumeDuringFade& c = GetParam();
  LoadGameSounds();
  Engine->PlayMusic("maintheme.ogg");
  // A fade-out needs a finished fade-in first, so these cases begin at 75. The fade-in cases begin
  // at 0.
  if (!c.FadeIn) {
    UpdateTimes(40);
    Engine->FadeMusicOut();
  }
  UpdateTimes(c.TicksBefore);
  Engine->SetMusicVolume(c.NewVolume);
  // No Update has run since the change: SetMusicVolume itself moves both the engine's level and
  // the channel's.
  EXPECT_EQ(Engine->MusicCurrent, c.NewVolume);
  EXPECT_EQ(ChannelVolume("maintheme.ogg"), c.NewVolume);
  Engine->Update();
  EXPECT_EQ(Engine->MusicCurrent, c.AfterOneTick);
  EXPECT_EQ(Engine->MusicFading, c.StillFading);
}

// Ten ticks bring a fade-in to 20 and a fade-out to 55. A new volume during a fade-in is also its
// target, so the next tick has nothing left to climb and ends the fade. A fade-out keeps falling
// from the new level: 60 becomes 58, while 1 would become -1, is cut to 0 and ends.
INSTANTIATE_TEST_SUITE_P(SoundFades, MusicVolumeDuringFade,
                         testing::Values(VolumeDuringFade{true, 10, 50, 50, false},   // raised past the fade
                                         VolumeDuringFade{true, 10, 90, 90, false},   // even far above
                                         VolumeDuringFade{true, 10, 5, 5, false},     // lowered below it
                                         VolumeDuringFade{false, 10, 60, 58, true},    // fade-out from the new level
                                         VolumeDuringFade{false, 10, 1, 0, false}));   // which may end it at once

// A music sound started by Play directly sets no fade flags, so Update raises it by 1 per tick and
// ignores the FadeInterval of 2. Five ticks therefore give 5, not 10.
TEST_F(SoundEngineTest, MusicPlayedWithoutAFadeRisesOneStepPerTick) {
  LoadGameSounds();
  Engine->Sound("maintheme.ogg").Play(true);
  EXPECT_FALSE(Engine->MusicFading);
  UpdateTimes(5);
  EXPECT_EQ(Engine->MusicCurrent, 5);
  EXPECT_EQ(Engine->MusicTarget, 75);
}

TEST_F(SoundEngineTest, SuspendStopsEverythingAndResumeRestartsOnlyTheMusic) {
  LoadGameSounds();
  Engine->PlayMusic("maintheme.ogg");
  UpdateTimes(40);
  Engine->Sound("magic.ogg").Play(true);
  Engine->Sound("gui_button.wav").Play(false);

  Engine->Suspend();
  EXPECT_TRUE(Engine->Suspended);
  EXPECT_EQ(Fake->PlayingCount(), 0);
  const std::size_t plays = Fake->Plays.size();
  // A second Suspend must not disturb what Resume needs to bring back the track.
  Engine->Suspend();
  Engine->Resume();
  EXPECT_FALSE(Engine->Suspended);
  // Exactly one new play: the looping effect is not brought back, only the current music, which
  // starts again from silence with a fade-in.
  ASSERT_EQ(Fake->Plays.size(), plays + 1);
  EXPECT_EQ(Fake->Plays.back().Sample, Engine->Sound("maintheme.ogg").SampleID);
  EXPECT_EQ(Fake->Plays.back().Params.Volume, 0);
  EXPECT_EQ(Engine->MusicCurrent, 0);
  EXPECT_TRUE(Engine->MusicFading && Engine->MusicFadeIn);
  // The engine is no longer suspended, so a second Resume must not restart the music.
  Engine->Resume();
  EXPECT_EQ(Fake->Plays.size(), plays + 1);
}

TEST_F(SoundEngineTest, ResumeWithoutCurrentMusicPlaysNothing) {
  LoadGameSounds();
  Engine->Sound("magic.ogg").Play(true);
  Engine->Suspend();
  Engine->Resume();
  // The single play counted is the effect started above; Resume added none.
  EXPECT_EQ(Fake->Plays.size(), 1u);
  EXPECT_EQ(Fake->PlayingCount(), 0);
}

TEST_F(SoundEngineTest, StopAllStopsEveryChannelThroughTheBackEnd) {
  LoadGameSounds();
  Engine->Sound("magic.ogg").Play(true);
  Engine->StopAll();
  // One call on the back end covers all channels, instead of a stop per sound.
  EXPECT_EQ(Fake->StopAllCalls, 1);
  EXPECT_EQ(Fake->PlayingCount(), 0);
}

TEST_F(SoundEngineTest, EveryPlayIsReported) {
  LoadGameSounds();
  std::vector<std::string> played;
  // The callback fires for a direct Play and for the play that PlayMusic makes, and it sees the
  // stored name.
  Engine->OnPlay = [&played](const TSound& sound) { played.push_back(sound.Name); };
  Engine->Sound("gui_button.wav").Play(false);
  Engine->PlayMusic("maintheme.ogg");
  EXPECT_EQ(played, (std::vector<std::string>{"gui_button.wav", "maintheme.ogg"}));
}

TEST_F(SoundEngineTest, DestructionUnloadsEverySampleOnce) {
  LoadGameSounds();
  Load("maintheme.ogg", SoundKindMusic);  // shares the first track's sample
  // The log is held by shared_ptr so that it can be read after the engine has destroyed the fake
  // along with itself.
  const std::shared_ptr<std::vector<int>> unloads = Fake->UnloadLog;
  Engine.reset();
  std::vector<int> sorted = *unloads;
  // Five sounds share four samples. Sorting drops the unload order, which is not part of the
  // promise; a double or missing unload would still show.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4}));
}

TEST(SoundEngineListener, FactorsAreSetInOrderAndAFailureReadsBackTheValueInForce) {
  auto fake = std::make_unique<TFakeSoundBackend>();
  // One result per factor, in the order the engine sets them: here the second, the distance
  // factor, fails with -7. The constructor makes these calls, so stderr is captured before the
  // engine is built.
  fake->ListenerResults = {0, -7, 0};
  fake->ListenerInForce = {0.0f, 0.5f, 0.0f};
  TFakeSoundBackend* backend = fake.get();
  testing::internal::CaptureStderr();
  TKSSoundEngine engine(std::move(fake));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "TKSSoundEngine: Unable to set DistanceFactor. ErrorCode: -7\n");

  ASSERT_EQ(backend->ListenerSets.size(), 3u);
  EXPECT_EQ(backend->ListenerSets[0].first, TListenerFactor::Rolloff);
  EXPECT_FLOAT_EQ(backend->ListenerSets[0].second, 0.003f);
  EXPECT_EQ(backend->ListenerSets[1].first, TListenerFactor::Distance);
  EXPECT_FLOAT_EQ(backend->ListenerSets[1].second, 0.032f);
  EXPECT_EQ(backend->ListenerSets[2].first, TListenerFactor::Doppler);
  EXPECT_FLOAT_EQ(backend->ListenerSets[2].second, 1.0f);
  EXPECT_FLOAT_EQ(engine.RolloffFactor, 0.003f);
  // The refused 0.032 is not kept. The engine takes the 0.5 the back end reports, so its field
  // matches what is really in force.
  EXPECT_FLOAT_EQ(engine.DistanceFactor, 0.5f);
  EXPECT_FLOAT_EQ(engine.DopplerFactor, 1.0f);

  std::vector<std::string> log;
  engine.OnLog = [&log](const std::string& message) { log.push_back(message); };
  // Now the outer two fail and the middle one succeeds, which shows that a failure does not stop
  // the factors after it.
  backend->ListenerResults = {-2, 0, -3};
  engine.SetListener(0.1f, 0.2f, 0.3f);
  EXPECT_EQ(log, (std::vector<std::string>{"TKSSoundEngine: Unable to set RolloffFactor. ErrorCode: -2",
                                           "TKSSoundEngine: Unable to set DopplerFactor. ErrorCode: -3"}));
  EXPECT_FLOAT_EQ(engine.DistanceFactor, 0.2f);
}

}  // namespace
