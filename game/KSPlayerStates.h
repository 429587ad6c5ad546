#pragma once
// The hero's vocabularies in one place: its states (shared with the weapon, the HUD and
// the contact rules), the kinds of its animation set, the pending mouse commands and the
// keys its input rules read.
#include <array>
#include <cstdint>
#include <string_view>

// Hero states (TKSMyPlayer::State).
enum TPlayerState : std::uint8_t {
  PlayerStand = 1,
  PlayerWalkLeft = 2,
  PlayerWalkRight = 3,
  PlayerWalkToStand = 4,
  PlayerJump = 5,
  PlayerCrouch = 6,
  PlayerStandUp = 7,
  PlayerLookUpEnd = 8,
  PlayerDead = 9,
  PlayerLookUp = 10,
  PlayerFall = 11,
  PlayerCrouchWalkLeft = 12,
  PlayerCrouchWalkRight = 13,
  PlayerCrouchStill = 14,
  PlayerLongStand = 15,
  PlayerHangWalkLeft = 16,
  PlayerHangWalkRight = 17,
  PlayerJumpToHang = 18,
  PlayerHang = 19,
  PlayerGrab = 20,
  PlayerClimb = 21,
  PlayerWon = 22,
  PlayerBounce = 23,
  PlayerAttack = 24,
  PlayerAttackCrouch = 25,
  PlayerAttackHang = 26,
  PlayerAttackJump = 27,
};
constexpr int PlayerStateCount = 27;

// The level is over: no input, no contacts, no support test.
constexpr bool IsFinalState(std::uint8_t state) { return state == PlayerDead || state == PlayerWon; }
// One of the four attacks (24..27).
constexpr bool IsAttackState(std::uint8_t state) { return state >= PlayerAttack && state <= PlayerAttackJump; }
// Attacks that stop walking and crouching (24..26; the jump attack keeps them).
constexpr bool IsGroundAttackState(std::uint8_t state) {
  return state >= PlayerAttack && state <= PlayerAttackHang;
}

// Kinds of the animation set, in the order of the "player.ini" sections.
enum TPlayerAnim : int {
  AnimStand,
  AnimWalk,
  AnimJump,
  AnimCrouch,
  AnimDie,
  AnimWin,
  AnimFall,
  AnimLookUp,
  AnimLongStand,
  AnimWalkToStand,
  AnimCrouchwalk,
  AnimClimb,
  AnimJumpToHang,
  AnimHang,
  AnimHangwalk,
  AnimAttack1,
  AnimAttack2,
  AnimAttackHang,
  AnimAttackCrouch,
  AnimAttackJump,
};
constexpr int PlayerAnimCount = 20;

struct TPlayerAnimSection {
  std::string_view Section;
  bool IntegerSpeed;  // "Speed" is read as an integer (else as a float)
};

// The "player.ini" section of each kind.
constexpr std::array<TPlayerAnimSection, PlayerAnimCount> PlayerAnimSections = {{
    {"Player_Stand", false},       {"Player_Walk", false},        {"Player_Jump", false},
    {"Player_Crouch", false},      {"Player_Die", false},         {"Player_Win", false},
    {"Player_Fall", false},        {"Player_LookUp", false},      {"Player_LongStand", true},
    {"Player_WalkToStand", true},  {"Player_Crouchwalk", true},   {"Player_Climb", true},
    {"Player_JumpToHang", true},   {"Player_Hang", true},         {"Player_Hangwalk", true},
    {"Player_Attack1", true},      {"Player_Attack2", true},      {"Player_AttackHang", true},
    {"Player_AttackCrouch", true}, {"Player_AttackJump", true},
}};

// Pending mouse commands (TKSMyPlayer::MouseCommand); each acts like a key.
enum TMouseCommand : std::uint8_t {
  MouseNone = 0,
  MouseStop = 1,
  MouseWalkLeft = 2,
  MouseWalkRight = 3,
  MouseHorse = 4,
  MouseJump = 5,
  MouseCrouch = 6,
  MouseStandUp = 7,
  MouseCrouchWalkLeft = 8,
  MouseCrouchWalkRight = 9,
  MouseCrouchStay = 10,
  MouseAttackHang = 11,
  MouseAttack = 12,
  MouseAttackJump = 13,
  MouseAttackCrouch = 14,
  MouseWalkToTargetLeft = 15,
  MouseWalkToTargetRight = 16,
  MouseTargetInReach = 17,
  MouseWalkToHorseLeft = 18,
  MouseWalkToHorseRight = 19,
  MouseLetGo = 20,
  MouseHangWalkLeft = 21,
  MouseHangWalkRight = 22,
  MouseHangStay = 23,
  MouseLookUp = 24,
  MouseLookUpEnd = 25,
};

// The pending commands that walk the hero on the ground.
constexpr bool IsMouseWalk(std::uint8_t command) {
  return command == MouseWalkLeft || command == MouseWalkRight || command == MouseWalkToTargetLeft ||
         command == MouseWalkToTargetRight || command == MouseWalkToHorseLeft || command == MouseWalkToHorseRight;
}

// Keyboard numbers the hero reads.
enum TPlayerKey : int {
  KeyEscape = 1,
  KeyW = 17,
  KeyEnter = 28,
  KeyLeftCtrl = 29,
  KeyA = 30,
  KeyS = 31,
  KeyD = 32,
  KeySpace = 57,
  KeyRightCtrl = 157,
  KeyUp = 200,
  KeyLeft = 203,
  KeyRight = 205,
  KeyDown = 208,
};

// The control keys: holding one freezes the input stage of a locked profile, and any of
// them but Space cancels a pending mouse command.
constexpr std::array<int, 11> PlayerCommandKeys = {KeyLeft, KeyUp,    KeyRight,    KeyDown,    KeyA,      KeyW,
                                                   KeyD,    KeyS,     KeyEnter,    KeyRightCtrl, KeyLeftCtrl};
