// The terms window's texts: the notice that Form_Load puts into its box, and the trademark line.
#pragma once

#include <string_view>

namespace orv {

// Lines joined by CR LF: the opening line with the author's address, an empty line, the line
// that binds the user, five numbered conditions, an empty line, the closing line, and two
// line breaks at the end.
// Laid out by hand: one source line for each line of the notice.
// clang-format off
inline constexpr std::string_view IntroNotice =
    "Tessik's Orveler is free software by Tessik; write to tessik@example.com\r\n"
    "\r\n"
    "By clicking the \"I Agree\" button below you agree to be bound by the following conditions:\r\n"
    "1. You use the Orveler entirely at your own risk.\r\n"
    "2. The author is not responsible for anything that happens to your RuneScape account or your computer.\r\n"
    "3. Playing with a program like this one may break the rules of RuneScape, and your account may be banned for it.\r\n"
    "4. You will not sell the Orveler, or hand it out as your own work.\r\n"
    "5. You will not change the Orveler, or hand out copies of it that have been changed.\r\n"
    "\r\n"
    "If you do not accept these conditions, click \"Quit\" now and delete the Orveler.\r\n"
    "\r\n";

inline constexpr std::string_view TrademarkLine =
    "RuneScape is a Registered trademark of Jagex LTD (www.example.com)";
// clang-format on

}  // namespace orv
