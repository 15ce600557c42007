// Captcha texts and their pictures: 4 or 5 characters from 0-9 and A-F, leaving out those that
// a distorted picture makes look alike (0 and D, 1 and 7, 8 and B). Each picture is drawn in a
// large stroke font, every character turned and slanted on its own and bent by one wave, with
// thin crossing curves and light speckles: easy for a person, not for plain OCR.
#pragma once

#include <string>
#include <string_view>

namespace server {

// The characters a captcha is made of.
inline constexpr std::string_view kCaptchaAlphabet = "2345679ABCDEF";

// A new random text of 4 or 5 characters of kCaptchaAlphabet.
std::string NewCaptchaText();

// The GIF picture of a text made of kCaptchaAlphabet; empty when the encoder fails.
std::string RenderCaptchaGif(std::string_view text);

// A session id the client may send: 1 to 32 hexadecimal digits.
bool IsCaptchaSessionId(std::string_view id);

}  // namespace server
