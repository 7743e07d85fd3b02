// Windows virtual-key codes, the key values of the key messages, and the key flags that the
// mouse messages carry.
#pragma once

#include <cstdint>

namespace platform {

enum VirtualKey : std::uint32_t {
  VkBack = 0x08,
  VkTab = 0x09,
  VkReturn = 0x0D,
  VkShift = 0x10,
  VkControl = 0x11,
  VkMenu = 0x12,  // Alt
  VkPause = 0x13,
  VkCapital = 0x14,
  VkEscape = 0x1B,
  VkSpace = 0x20,
  VkPrior = 0x21,  // Page Up
  VkNext = 0x22,   // Page Down
  VkEnd = 0x23,
  VkHome = 0x24,
  VkLeft = 0x25,
  VkUp = 0x26,
  VkRight = 0x27,
  VkDown = 0x28,
  VkInsert = 0x2D,
  VkDelete = 0x2E,
  // '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A, the characters themselves.
  VkNumpad0 = 0x60,  // to VkNumpad9 = 0x69
  VkMultiply = 0x6A,
  VkAdd = 0x6B,
  VkSubtract = 0x6D,
  VkDecimal = 0x6E,
  VkDivide = 0x6F,
  VkF1 = 0x70,  // to VkF12 = 0x7B
  VkF2 = 0x71,
  VkF3 = 0x72,
  VkF4 = 0x73,
  VkF6 = 0x75,
  VkF9 = 0x78,
  VkOemSemicolon = 0xBA,
  VkOemPlus = 0xBB,
  VkOemComma = 0xBC,
  VkOemMinus = 0xBD,
  VkOemPeriod = 0xBE,
  VkOemSlash = 0xBF,
  VkOemBacktick = 0xC0,
  VkOemOpenBracket = 0xDB,
  VkOemBackslash = 0xDC,
  VkOemCloseBracket = 0xDD,
  VkOemQuote = 0xDE,
  VkOem102 = 0xE2,  // the extra key beside left Shift on many layouts
};

// Key flags of mouse messages (wParam).
enum MouseKeyFlags : std::uint32_t {
  MkLButton = 0x01,
  MkRButton = 0x02,
  MkShift = 0x04,
  MkControl = 0x08,
  MkMButton = 0x10,
};

}  // namespace platform
