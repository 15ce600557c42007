#include "charset.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace server {
namespace {

const char* IconvName(Charset charset) { return charset == Charset::kBig5 ? "BIG5" : "GBK"; }

// One iconv descriptor per conversion; closed on scope exit.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as possible; stops at the first byte sequence it cannot take and
    // reports how many input bytes it consumed.
    size_t Convert(std::string_view in, std::string& out) {
        char* src = const_cast<char*>(in.data());
        size_t left = in.size();
        std::vector<char> buffer(in.size() * 4 + 16);
        char* dst = buffer.data();
        size_t room = buffer.size();
        iconv(cd_, &src, &left, &dst, &room);
        out.append(buffer.data(), dst);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        return in.size() - left;
    }

  private:
    iconv_t cd_;
};

// Length of the UTF-8 sequence starting with lead byte c, 0 when c cannot start one.
int Utf8Length(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return c >= 0xC2 ? 2 : 0;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return c <= 0xF4 ? 4 : 0;
    return 0;
}

}  // namespace

std::optional<Charset> ParseCharset(std::string_view name) {
    std::string upper;
    for (char c : name) upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    if (upper.empty() || upper == "GBK") return Charset::kGbk;
    if (upper == "BIG5") return Charset::kBig5;
    return std::nullopt;
}

std::optional<std::string> DecodeText(std::string_view bytes, Charset charset) {
    Converter converter("UTF-8", IconvName(charset));
    if (!converter.ok()) return std::nullopt;
    std::string out;
    if (converter.Convert(bytes, out) != bytes.size()) return std::nullopt;
    return out;
}

std::string EncodeText(std::string_view utf8, Charset charset) {
    Converter converter(IconvName(charset), "UTF-8");
    std::string out;
    if (!converter.ok()) return out;
    size_t pos = 0;
    while (pos < utf8.size()) {
        pos += converter.Convert(utf8.substr(pos), out);
        if (pos >= utf8.size()) break;
        // Skip the one character the target set lacks (or the one invalid byte).
        int length = Utf8Length(static_cast<unsigned char>(utf8[pos]));
        pos += length > 0 ? static_cast<size_t>(length) : 1;
        out += '?';
    }
    return out;
}

std::string KeepRepresentable(std::string_view utf8, Charset charset) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        int length = Utf8Length(static_cast<unsigned char>(utf8[i]));
        if (length == 0 || i + length > utf8.size()) {
            ++i;
            continue;
        }
        std::string_view character = utf8.substr(i, length);
        i += length;
        if (length == 1 &&
            (static_cast<unsigned char>(character[0]) < 0x20 || character[0] == 0x7F))
            continue;
        std::string encoded = EncodeText(character, charset);
        if (encoded.find('?') != std::string::npos && character != "?") continue;
        if (DecodeText(encoded, charset) == character) out += character;
    }
    return out;
}

int DisplayWidth(std::string_view utf8) {
    int width = 0;
    for (size_t i = 0; i < utf8.size();) {
        int length = Utf8Length(static_cast<unsigned char>(utf8[i]));
        if (length == 0 || i + length > utf8.size()) return -1;
        for (int k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) return -1;
        width += length == 1 ? 1 : 2;
        i += length;
    }
    return width;
}

}  // namespace server
