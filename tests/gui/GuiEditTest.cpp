// The name edit: width limit, caret and selection by keys and mouse, refused
// characters and the typing feedback sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "GuiTestEngine.h"
#include "gui/KSEdit.h"
#include "particles/KSParticleStardust.h"

namespace {

// Sends characters, keys and mouse events to one edit and checks its text, caret and anchor. Caret
// and anchor count characters, not bytes; they differ while text is selected, and typed text
// replaces what lies between them. Accepted input also plays a sound and starts a dust emitter,
// which the helpers count as evidence of feedback. Positions in pixels rest on glyphs 10 px wide,
// with the text centred on the edit's X.
constexpr TKSShiftState NoShift{};
constexpr TKSShiftState WithShift{true, false, false};

class GuiEdit : public TGuiTest {
 protected:
  // The edit is empty and fully popped in when a test body starts, so its mouse events find it at
  // full size.
  GuiEdit() {
    Edit = new TKSEdit(&Sprites());
    Edit->Name = "E";
    Edit->X = 400;
    Edit->Y = 300;
    StepUntilIn();
  }
  // Characters go in one at a time, so the width limit is applied afresh before each of them.
  void Type(const std::u32string& text) {
    for (char32_t ch : text) Edit->InputChar(ch);
  }
  // This is the total since the test began, so a test that has already typed must compare it with
  // an earlier count.
  int EditSounds() const { return static_cast<int>(std::count(PlayedSounds.begin(), PlayedSounds.end(), "engine_edit.wav")); }

  // Emitters are ordinary sprites, found here by type in the engine's list. The pointers are
  // borrowed; the tests use them before running another step.
  std::vector<TKSParticleStardust*> DustEmitters() const {
    std::vector<TKSParticleStardust*> found;
    for (int i = 0; i < Sprites().Count(); ++i) {
      if (auto* dust = dynamic_cast<TKSParticleStardust*>(Sprites().Items(i))) found.push_back(dust);
    }
    return found;
  }

  TKSEdit* Edit = nullptr;
};

TEST_F(GuiEdit, WidthLimitRefusesTypingUnlessTextIsSelected) {
  // The picture is 100 wide: text is taken while narrower than 60 px (six glyphs).
  Type(U"abcdefgh");
  EXPECT_EQ(Edit->Text, "abcdef");
  EXPECT_EQ(Edit->CaretPos, 6);
  EXPECT_EQ(EditSounds(), 6);
  // This selects "f". The text is still 60 px wide, but the selection lets "x" in to replace it.
  Edit->InputKey(VK_Left, WithShift);
  Type(U"x");
  EXPECT_EQ(Edit->Text, "abcdex");
  EXPECT_EQ(Edit->CaretPos, 6);
  EXPECT_EQ(Edit->Anchor, 6);
  // The same limit while an edit is still popping in (drawn smaller).
  auto* fresh = new TKSEdit(&Sprites());
  Step(5);
  ASSERT_LT(fresh->ScaleX, 1.0f);
  // Looping over the literal also passes its terminating zero, which is refused here like "g" and
  // "h".
  for (char32_t ch : U"abcdefgh") fresh->InputChar(ch);
  EXPECT_EQ(fresh->Text, "abcdef");
}

TEST_F(GuiEdit, TypingStartsADustEmitterAtTheCaret) {
  Edit->SetZ(101);
  Type(U"a");
  const auto emitters = DustEmitters();
  ASSERT_EQ(emitters.size(), 1u);
  const TKSParticleStardust& dust = *emitters[0];
  EXPECT_FLOAT_EQ(dust.X, 405.0f);  // the caret, right of the one glyph centred on 400
  EXPECT_FLOAT_EQ(dust.Y, 310.0f);  // half a line below the centre
  // The emitter is placed one above the edit's own Z, 101 + 1, so it follows whatever layer the
  // edit is on.
  EXPECT_EQ(dust.Z, 102);
  EXPECT_EQ(dust.ImageName, "edit.particle");
  EXPECT_EQ(dust.BlendingEffect, 5);
  EXPECT_GE(dust.MaxCount, 5);
  EXPECT_LE(dust.MaxCount, 9);
  EXPECT_EQ(dust.EmitChance, 2);
  // A refused character makes no feedback.
  Edit->InputChar(1);
  EXPECT_EQ(DustEmitters().size(), 1u);
}

TEST_F(GuiEdit, BackspaceAtTheStartDeletesNothingButStillGivesFeedback) {
  Type(U"ab");
  Edit->InputKey(VK_Left, NoShift);
  Edit->InputKey(VK_Left, NoShift);
  ASSERT_EQ(Edit->CaretPos, 0);
  // Typing "ab" has already made feedback, so the checks below compare with these counts.
  const int before = EditSounds();
  const std::size_t emitters = DustEmitters().size();
  // Character 8 is Backspace. Feedback follows the accepted key, not a change in the text.
  Edit->InputChar(8);
  EXPECT_EQ(Edit->Text, "ab");
  EXPECT_EQ(Edit->CaretPos, 0);
  EXPECT_EQ(Edit->Anchor, 0);
  EXPECT_EQ(EditSounds(), before + 1);
  EXPECT_EQ(DustEmitters().size(), emitters + 1);
  // Delete at the end deletes nothing either.
  Edit->InputKey(VK_Right, NoShift);
  Edit->InputKey(VK_Right, NoShift);
  Edit->InputKey(VK_Delete, NoShift);
  EXPECT_EQ(Edit->Text, "ab");
}

// The caret goes from 3 to 1 while the anchor stays at 3, so "bc" is selected. "x" replaces it,
// and caret and anchor meet behind the new character at 2.
TEST_F(GuiEdit, ShiftLeftSelectsAndTypingReplacesTheSelection) {
  Type(U"abc");
  Edit->InputKey(VK_Left, WithShift);
  Edit->InputKey(VK_Left, WithShift);
  EXPECT_EQ(Edit->CaretPos, 1);
  EXPECT_EQ(Edit->Anchor, 3);
  Type(U"x");
  EXPECT_EQ(Edit->Text, "ax");
  EXPECT_EQ(Edit->CaretPos, 2);
  EXPECT_EQ(Edit->Anchor, 2);
}

TEST_F(GuiEdit, KeysEditAroundTheCaret) {
  struct TCase {
    const char* What;
    std::vector<std::pair<int, bool>> Keys;  // key, shift
    const char* Text;
    int Caret;
  };
  const TCase cases[] = {
      {"delete after the caret", {{VK_Left, false}, {VK_Left, false}, {VK_Delete, false}}, "abd", 2},
      {"delete a selection", {{VK_Left, true}, {VK_Left, true}, {VK_Delete, false}}, "ab", 2},
      {"left without shift drops the selection", {{VK_Left, true}, {VK_Left, false}, {VK_Delete, false}}, "abd", 2},
      {"right stops at the end", {{VK_Right, false}, {VK_Right, false}}, "abcd", 4},
  };
  // In the third case Shift+Left puts the caret at 3 with the anchor at 4, and plain Left moves
  // both to 2. Delete then removes "c" alone; a selection still held would have taken "d" as well.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    Edit->SetText("");
    Type(U"abcd");
    for (auto [key, shift] : c.Keys) Edit->InputKey(key, TKSShiftState{shift, false, false});
    EXPECT_EQ(Edit->Text, c.Text);
    EXPECT_EQ(Edit->CaretPos, c.Caret);
    EXPECT_EQ(Edit->Anchor, c.Caret);
  }
}

// The three characters take 1, 2 and 3 bytes in UTF-8, yet CaretPos is 3. Backspace has to remove
// all three bytes of the last one and Delete both bytes of the middle one, or the text would end
// in a broken sequence.
TEST_F(GuiEdit, BackspaceRemovesAWholeCharacterOfAnyLength) {
  Type(U"a\u00e4\u20ac");
  EXPECT_EQ(Edit->Text, "a\xc3\xa4\xe2\x82\xac");
  EXPECT_EQ(Edit->CaretPos, 3);
  Edit->InputChar(8);
  EXPECT_EQ(Edit->Text, "a\xc3\xa4");
  Edit->InputKey(VK_Left, NoShift);
  Edit->InputKey(VK_Delete, NoShift);
  EXPECT_EQ(Edit->Text, "a");
}

// 0xD800 is the first surrogate and 0x110000 the first value past the last code point, 0x10FFFF;
// neither has a valid UTF-8 form to store.
TEST_F(GuiEdit, ControlCharactersAreRefused) {
  Type(U"ab");
  // Tab, line feed, carriage-return-free controls, escape, DEL, C1, a surrogate,
  // beyond Unicode, and Enter (which the edit leaves to its screen).
  for (char32_t ch : {char32_t{1}, char32_t{9}, char32_t{10}, char32_t{27}, char32_t{0x7F}, char32_t{0x85},
                      char32_t{0xD800}, char32_t{0x110000}, char32_t{13}}) {
    Edit->InputChar(ch);
    EXPECT_EQ(Edit->Text, "ab") << "code " << static_cast<unsigned>(ch);
  }
  EXPECT_EQ(Edit->CaretPos, 2);
}

TEST_F(GuiEdit, DisabledEditIgnoresInput) {
  Type(U"ab");
  Edit->SetEnabled(false);
  Type(U"c");
  Edit->InputChar(8);
  Edit->InputKey(VK_Left, NoShift);
  EXPECT_EQ(Edit->Text, "ab");
  EXPECT_EQ(Edit->CaretPos, 2);
}

// CharIndexAt counts the characters whose centre lies left of x. At 398 the centres 375, 385 and
// 395 do, giving 3; at 378 only 375 does, giving 1. The selection is therefore "bc", whichever way
// the mouse was dragged.
TEST_F(GuiEdit, RightToLeftDragLeavesCaretAtReleaseAndAnchorAtPress) {
  Type(U"abcdef");
  Step(1);
  // "abcdef" spans 370 .. 430; character i (1-based) is centred at 365 + 10 i.
  EXPECT_EQ(Edit->CharIndexAt(396.0f), 3);
  EXPECT_EQ(Edit->CharIndexAt(370.0f), 0);
  EXPECT_EQ(Edit->CharIndexAt(500.0f), 6);
  MouseDown(398, 300);
  EXPECT_EQ(Edit->CaretPos, 3);
  EXPECT_EQ(Edit->Anchor, 3);
  MouseMove(378, 300);
  MouseUp(378, 300);
  EXPECT_FALSE(Edit->Selecting);
  EXPECT_EQ(Edit->CaretPos, 1);
  EXPECT_EQ(Edit->Anchor, 3);
  Type(U"Z");
  EXPECT_EQ(Edit->Text, "aZdef");
}

TEST_F(GuiEdit, SelectAllThenTypingReplacesTheExampleText) {
  // SetText is not held to the typing limit: seven glyphs make 70 px, from 365 to 435.
  Edit->SetText("Example");
  Edit->SelectAll();
  EXPECT_FLOAT_EQ(Edit->CaretX(), 435.0f);
  EXPECT_FLOAT_EQ(Edit->AnchorX(), 365.0f);
  // "J" replaces the whole selection and "o" is then added behind it.
  Type(U"Jo");
  EXPECT_EQ(Edit->Text, "Jo");
  for (int i = 0; i < 3; ++i) {
    DrawFrame();
    Step(1);
  }
}

}  // namespace
