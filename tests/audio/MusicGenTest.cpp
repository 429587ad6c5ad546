// The music generator: score errors point at their line, chord patterns land on the
// right notes, the arrangement renders a tail after the loop, and the loop seam is
// continuous.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Arranger.h"
#include "AudioFile.h"
#include "MidiFile.h"
#include "Render.h"
#include "Score.h"

namespace {

const char* kHeader =
    "tempo 120\n"
    "meter 4/4\n"
    "key D major\n"
    "instrument lead program 73\n"
    "instrument bass program 32 octave 2\n"
    "instrument kit drums\n";

struct TBadScore {
  const char* Body;
  const char* Expected;
};

TEST(MusicScore, ErrorsNameTheLine) {
  const TBadScore cases[] = {
      {"section a 1\n  lead: d5:4 e5 f#5 | g5:1\nend\nform a\n", "s.score:8: bar check: 'lead' is 1440 ticks into bar 1"},
      {"section a 1\n  lead: d5:2.\n  lead: e5:8\n  lead: |\nend\nform a\n", "s.score:10: bar check"},
      {"section a 1\n  piano: d5:1\nend\nform a\n", "s.score:8: unknown instrument 'piano'"},
      {"section a 1\n  chords Dx7\nend\nform a\n", "s.score:8: 'Dx7': unknown chord quality 'x7'"},
      {"section a 1\n  lead: d5:1 e5:4\nend\nform a\n", "s.score:8: 'lead' runs past the 1 bars"},
      {"section a 1\n  bass: comp b:4\nend\nform a\n", "s.score:9: section 'a': 'bass' plays a chord pattern but the section has no chords"},
      {"section a 1\n  lead: h5:1\nend\nform a\n", "s.score:8: 'h5' is not a note"},
      {"section a 1\n  lead: d5:3\nend\nform a\n", "s.score:8: the duration ':3'"},
      {"section a 1\n  kit: grid kick x..q\nend\nform a\n", "s.score:8: grid: unexpected 'q'"},
      {"section a 1\n  lead: ( d5:4 e5\nend\nform a\n", "s.score:8: '(' without ')'"},
      {"section a 1\nend\nform b\n", "s.score:9: form: section 'b' is not declared"},
      {"section a 1\n  lead: d5:1\n", "section 'a' has no 'end'"},
  };
  for (const TBadScore& c : cases) {
    SCOPED_TRACE(c.Body);
    try {
      music::ParseScore(std::string(kHeader) + c.Body, "s.score");
      ADD_FAILURE() << "accepted";
    } catch (const music::TScoreError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Expected), std::string::npos) << e.what();
    }
  }
}

std::vector<int> NoteOns(const music::TMidiTrack& track, long from, long to) {
  std::vector<int> pitches;
  for (const auto& e : track.Events)
    if ((e.Status & 0xF0) == 0x90 && e.Data2 > 0 && e.Tick >= from && e.Tick < to) pitches.push_back(e.Data1);
  return pitches;
}

TEST(MusicArrange, PatternsFollowTheChordsAndTheTailReplaysTheHead) {
  const std::string text = std::string(kHeader) +
                           "section a 2\n"
                           "  chords D | G/B\n"
                           "  bass: comp b:4 5,\n"
                           "  lead: ( a4:8 d5 )*4 | ( b4:8 g5 )*4\n"
                           "  kit: grid kick x...\n"
                           "end\n"
                           "section b 1 from a\n"
                           "  chords A\n"
                           "  mute lead\n"
                           "end\n"
                           "form a b\n";
  const music::TScore score = music::ParseScore(text, "s.score");
  const music::TArrangement arrangement = music::Arrange(score);
  const long bar = score.BarTicks();
  ASSERT_EQ(arrangement.LoopTicks, 3 * bar);
  // At 120 bpm a bar lasts 2 s: the tail covers at least four seconds after the loop.
  EXPECT_GE(static_cast<double>(arrangement.EndTicks - arrangement.LoopTicks) * score.SecondsPerTick(), music::kTailSeconds);
  ASSERT_EQ(arrangement.Tracks.size(), 3u);
  const auto& lead = arrangement.Tracks[0];
  const auto& bass = arrangement.Tracks[1];
  // Bass in octave 2: D2 and its fifth below (A1); over G/B the slash bass B1 and D2.
  EXPECT_EQ(NoteOns(bass, 0, bar), (std::vector<int>{38, 33, 38, 33}));
  EXPECT_EQ(NoteOns(bass, bar, 2 * bar), (std::vector<int>{35, 38, 35, 38}));
  EXPECT_EQ(NoteOns(bass, 2 * bar, 3 * bar), (std::vector<int>{33, 28, 33, 28}));  // A1, E1
  EXPECT_EQ(NoteOns(lead, 0, bar).size(), 8u);
  EXPECT_TRUE(NoteOns(lead, 2 * bar, 3 * bar).empty()) << "muted in section b";
  // After the loop the head plays again.
  EXPECT_EQ(NoteOns(lead, arrangement.LoopTicks, arrangement.LoopTicks + bar), NoteOns(lead, 0, bar));
  EXPECT_EQ(NoteOns(arrangement.Tracks[2], 0, bar), (std::vector<int>{36, 36, 36, 36}));

  const auto midi = music::EncodeMidi(score, arrangement);
  ASSERT_GE(midi.size(), 14u);
  EXPECT_EQ(std::string(midi.begin(), midi.begin() + 4), "MThd");
  EXPECT_EQ(midi[9], 1);   // format 1
  EXPECT_EQ(midi[11], 4);  // conductor + three instruments
}

TEST(MusicArrange, HeldChordsFollowAChangeWithinTheirLength) {
  const std::string text = std::string(kHeader) +
                           "section a 1\n"
                           "  chords D G\n"
                           "  lead: comp c:1\n"
                           "end\n"
                           "form a\n";
  const music::TScore score = music::ParseScore(text, "s.score");
  const music::TArrangement arrangement = music::Arrange(score);
  const long half = score.BarTicks() / 2;
  // Octave 4 voices chords between G3 and F#4: D major as A3 D4 F#4, G major as G3 B3 D4.
  EXPECT_EQ(NoteOns(arrangement.Tracks[0], 0, half), (std::vector<int>{57, 62, 66}));
  EXPECT_EQ(NoteOns(arrangement.Tracks[0], half, 2 * half), (std::vector<int>{55, 59, 62}));
}

TEST(MusicRender, LoopSeamContinuesTheMusic) {
  // A tone whose period does not divide the loop: cut plainly, the loop point jumps.
  audio::TAudioBuffer render;
  render.Channels = 1;
  const std::size_t loop = 44100, tail = 44100 * 3;
  for (std::size_t i = 0; i < loop + tail; ++i) render.Samples.push_back(static_cast<float>(0.5 * std::sin(2.0 * 3.14159265 * 441.7 * static_cast<double>(i) / 44100.0)));
  const double plainJump = std::fabs(render.Samples[loop - 1] - render.Samples[0]);
  const audio::TAudioBuffer seamless = music::MakeSeamlessLoop(render, loop, 44100 / 2, 44100 / 4);
  ASSERT_EQ(seamless.Frames(), loop);
  const double step = 2.0 * 3.14159265 * 441.7 / 44100.0 * 0.5;  // largest natural step
  EXPECT_GT(plainJump, 2 * step);
  EXPECT_LE(std::fabs(seamless.Samples.back() - seamless.Samples.front()), step * 1.01);
  // Past the seam the loop is the head itself.
  EXPECT_EQ(seamless.Samples[30000], render.Samples[30000]);

  EXPECT_THROW(music::MakeSeamlessLoop(render, render.Frames() + 1, 100, 50), music::TRenderError);
}

TEST(MusicRender, GridTempoPutsTheLoopOnTheRenderersGrid) {
  struct TCase {
    long FormTicks;
    double Tempo;
  };
  for (const TCase c : {TCase{176 * 480, 124.0}, TCase{156 * 480, 144.0}, TCase{48 * 480, 66.0}, TCase{128 * 480, 96.0}}) {
    SCOPED_TRACE(c.Tempo);
    const double tempo = music::GridTempo(c.FormTicks, c.Tempo);
    EXPECT_NEAR(tempo, c.Tempo, c.Tempo * 0.02);
    const long long micros = std::llround(60000000.0 / tempo);
    EXPECT_NEAR(60000000.0 / tempo, static_cast<double>(micros), 1e-6) << "a whole MIDI tempo";
    EXPECT_EQ(static_cast<long long>(c.FormTicks) * micros % (480LL * music::kLoopGridMicros), 0);
  }
  EXPECT_EQ(music::GridTempo(128 * 480, 96.0), 96.0) << "already on the grid";
}

TEST(MusicRender, ResampledLoopKeepsItsToneAndSeam) {
  // 0.5 s of a 1 kHz tone at 48 kHz: a whole number of periods, so it loops cleanly.
  audio::TAudioBuffer loop;
  loop.Rate = 48000;
  loop.Channels = 2;
  for (int i = 0; i < 24000; ++i) {
    const float v = static_cast<float>(0.5 * std::sin(2.0 * 3.14159265358979 * 1000.0 * i / 48000.0));
    loop.Samples.push_back(v);
    loop.Samples.push_back(-v);
  }
  const audio::TAudioBuffer out = music::ResampleLoop(loop, 44100);
  EXPECT_EQ(out.Rate, 44100);
  ASSERT_EQ(out.Frames(), 22050u);
  double worst = 0.0;
  for (std::size_t n = 0; n < out.Frames(); ++n) {
    const double expected = 0.5 * std::sin(2.0 * 3.14159265358979 * 1000.0 * static_cast<double>(n) / 44100.0);
    worst = std::max({worst, std::fabs(static_cast<double>(out.Samples[2 * n]) - expected), std::fabs(static_cast<double>(out.Samples[2 * n + 1]) + expected)});
  }
  // Also at both ends: the filter wraps around, so the seam is as clean as the middle.
  EXPECT_LT(worst, 2e-3);
}

TEST(MusicRender, NormaliseMeetsLoudnessUnderTheCeiling) {
  audio::TAudioBuffer quietTone;
  for (int i = 0; i < 44100; ++i) quietTone.Samples.push_back(static_cast<float>(0.01 * std::sin(i * 0.05)));
  audio::TAudioBuffer spiky = quietTone;
  spiky.Samples[100] = 0.9f;
  music::Normalise(quietTone, -18.0, -1.0);
  EXPECT_NEAR(audio::ToDecibels(audio::RmsOf(quietTone.Samples)), -18.0, 0.01);
  music::Normalise(spiky, -18.0, -1.0);
  EXPECT_NEAR(audio::ToDecibels(audio::PeakOf(spiky.Samples)), -1.0, 0.01);
  audio::TAudioBuffer silent;
  silent.Samples.assign(100, 0.0f);
  EXPECT_THROW(music::Normalise(silent, -18.0, -1.0), music::TRenderError);
}

}  // namespace
