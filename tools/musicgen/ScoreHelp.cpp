/*
 * Supplies the reference text for the score language, ending in a small complete example, as one
 * constant string. The main program prints it to stdout after its usage text when it meets --help
 * or -h. The text is plain data and nothing here ties it to the code that reads scores, so a
 * change to a keyword, default or range in ParseScore has to be repeated here by hand.
 */
#include "Score.h"

namespace music {

// The pointer refers to a string literal, which lives as long as the program, so callers must
// neither free nor modify it. main hands it to fputs, which does no formatting, so a percent sign
// can be added to the text without doubling it.
const char* ScoreFormatHelp() {
  // The raw string ends at the first closing parenthesis directly followed by a double quote, so
  // the text may hold quotes, backslashes and groups but not that pair. Line breaks and
  // indentation are printed as typed, as would be a code comment put inside. If the example is
  // edited, its bars should still add up: the four quarters of the bass pattern and the 16 steps
  // of a grid row each fill one 4/4 bar, and a*2 plays 4 bars twice, 32 quarters, or 20 s at tempo
  // 96.
  return R"(Score format (UTF-8 text, one statement a line; '#' at the start of a word begins a
comment, so c#4 is a note):

  title TEXT                    name of the piece (stored in the MIDI file)
  tempo N                       quarter notes per minute (also in 6/8)
  meter N/D                     for example 4/4, 3/4, 6/8
  key TONIC major|minor         for example key D major, key F# minor (MIDI key signature)
  swing F                       off-beat eighths fall at F of the beat (0.5 straight, 0.66 shuffle)
  tail BARS                     bars rendered after the end to join the loop (default: at least 6.5 s)
  instrument NAME program P [volume V] [pan P] [reverb R] [chorus C] [velocity V]
                                [octave O] [gate G]
  instrument NAME drums [kit K] [volume V] ...
        P is a General MIDI program 0..127 (0 piano, 48 strings, 60 horn, 73 flute ...);
        drums play on channel 10, kit selects a drum set (0 standard, 40 brush,
        48 orchestra). octave places chord patterns (4: around middle C); gate is the
        sounding share of each written length (default 0.92).

  section NAME BARS [from OTHER]  starts a section; 'from' copies OTHER's chords and parts,
                                and the first line for a part or for chords replaces it
    chords D | G/B | Em7 . A7 | D     one bar between '|' (or per line end); several
                                chords share a bar evenly; '.' holds the previous chord
                                for one share. A shorter progression repeats through the
                                section. Qualities: (major) m 7 maj7 m7 dim dim7 m7b5 aug
                                sus4 sus2 6 m6 add9 9 maj9 m9 7sus4 5 madd9 mmaj7
    NAME: NOTES...              written notes, continuing over several lines:
          c4:4 d4 e4:8. f4:16 | g4:2 ~:4 r:4 | c4+e4+g4:1
          pitch a-g, '#' or 'b' accidentals, octave (c4 = middle C); 'r' rest;
          ':N' length 1 2 4 8 16 32 64, '.' dotted, 't' triplet (sticky until
          changed); '~' ties the previous note on; a+b+c is a chord; '^' accent;
          '!V' velocity; pp p mp mf f ff set the dynamic; '|' checks a bar line;
          ( ... )*N repeats a group.
    NAME: comp STEPS... [vel=V] a pattern played on the section's chords, repeated through
          the section: 1 3 5 7 8 9 (and 2 4 6) chord tones above the root, 'c' the whole
          chord, 'b' the bass note (the note after '/' in slash chords), 'r' rest;
          ' and , raise or lower an octave; lengths, '^', '!V' and ( )*N as for notes.
          Example bass: comp b:4 5, 1 5,   arpeggio: comp 1:8 3 5 8 5 3 1 3
    NAME: grid[:STEP] DRUM STEPS  a drum row repeated bar by bar: x hit, X accent, o soft,
          . rest ('|' and spaces are ignored); STEP is the note value of one step
          (default 16). DRUM: kick snare rim clap hat phat ohat crash crash2 ride bell
          splash china tom1..tom4 tamb cowbell shaker cabasa wood wood2 triangle bongo
          conga, or a General MIDI drum note.
    NAME@B: grid ...            rows for bar B of the section only (a fill); they replace
                                the other rows of that instrument in that bar
    NAME: copy OTHER [SEMITONES]  OTHER's written notes in this section, transposed (doubling)
    NAME: level V               expression 0..127 of the instrument in this section
    mute NAME                   the instrument rests in this section
  end

  form SECTION[*N] ...          the order of the sections; the piece loops back to the start

Example:
  tempo 96
  meter 4/4
  key G major
  instrument flute program 73 velocity 80
  instrument strings program 48 octave 4 velocity 60
  instrument bass program 32 octave 2
  instrument kit drums
  section a 4
    chords G | Em | C | D7
    flute: g5:4 a5 b5 d6 | e6:2 d6 | c6:4 b5 a5 g5 | a5:1
    strings: comp c:1
    bass: comp b:4 5, 1 5,
    kit: grid kick x.......x.......
    kit: grid hat  x.x.x.x.x.x.x.x.
  end
  form a*2
)";
}

}  // namespace music
