// Decoding that never fails, and the text the system hands over: file names,
// the environment and command output are UTF-8, older programs write GBK.
#include <cstdint>
#include <vector>

#include "textcodec/TextCodec.h"

namespace textcodec {
namespace {

// Every GBK byte pair decoded once (0: not GBK), a row per lead byte, so
// text that is not GBK as a whole costs no conversion call per character.
const std::vector<char16_t>& GbkPairs()
{
    // The table is built on the first call and indexed by lead << 8 | trail. Each lead byte from
    // 0x81 to 0xFE gets one row of 190 pairs, with trails 0x40 to 0xFE and 0x7F skipped. The whole
    // row is decoded in a single DecodeGbk call.
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> t(1 << 16, 0);
        auto pair = [](int lead, int trail) { return std::string{static_cast<char>(lead), static_cast<char>(trail)}; };
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            std::string row;
            std::vector<int> trails;
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F) continue;
                row += pair(lead, trail);
                trails.push_back(trail);
            }
            auto text = DecodeGbk(row);
            for (std::size_t i = 0; i < trails.size(); ++i) {
                int code = lead << 8 | trails[i];
                // The row's result is read position by position only when it holds exactly one
                // unit per pair. Otherwise each pair is decoded alone, and a pair that fails or
                // yields two units stays 0.
                if (text && text->size() == trails.size()) {
                    t[code] = (*text)[i];
                } else if (auto one = DecodeGbk(pair(lead, trails[i])); one && one->size() == 1) {
                    t[code] = (*one)[0];
                }
            }
        }
        return t;
    }();
    return table;
}

// The reverse: a character's GBK pair, 0 when the table has none.
const std::vector<std::uint16_t>& GbkCodes()
{
    static const std::vector<std::uint16_t> table = [] {
        std::vector<std::uint16_t> t(1 << 16, 0);
        std::vector<bool> twice(1 << 16, false);
        const std::vector<char16_t>& pairs = GbkPairs();
        for (std::size_t code = 0; code < pairs.size(); ++code) {
            if (!pairs[code]) continue;
            // Stored codes are at least 0x8140, so a nonzero entry means an earlier pair already
            // decoded to this character.
            if (t[pairs[code]]) twice[pairs[code]] = true;
            t[pairs[code]] = static_cast<std::uint16_t>(code);
        }
        for (std::size_t c = 0; c < t.size(); ++c) {
            if (!twice[c]) continue;  // two pairs decode to c: the converter says which one it writes
            auto r = EncodeGbk(std::u16string(1, static_cast<char16_t>(c)));
            t[c] = r.ok() && r.bytes.size() == 2
                       ? static_cast<std::uint16_t>(static_cast<unsigned char>(r.bytes[0]) << 8 |
                                                    static_cast<unsigned char>(r.bytes[1]))
                       : 0;
        }
        return t;
    }();
    return table;
}

bool IsAscii(std::string_view bytes)
{
    for (unsigned char c : bytes)
        if (c >= 0x80) return false;
    return true;
}

}  // namespace

void AppendBytes(std::u16string& out, std::string_view bytes)
{
    // Each byte becomes the character of the same value, so 0xE9 gives U+00E9 and the length is
    // unchanged.
    for (unsigned char c : bytes) out += static_cast<char16_t>(c);
}

std::uint16_t GbkPairOf(char16_t c) { return GbkCodes()[c]; }

void AppendGbkLenient(std::u16string& out, std::string_view bytes)
{
    const std::vector<char16_t>& pairs = GbkPairs();
    std::size_t i = 0;
    while (i < bytes.size()) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            out += c;
            ++i;
        } else if (i + 1 < bytes.size() && pairs[c << 8 | static_cast<unsigned char>(bytes[i + 1])]) {
            out += pairs[c << 8 | static_cast<unsigned char>(bytes[i + 1])];
            i += 2;
        } else {
            // Only the bad byte is skipped, so the byte after it is read again on its own as a
            // possible lead or ASCII.
            out += u'\uFFFD';
            ++i;
        }
    }
}

void AppendUtf8Lenient(std::u16string& out, std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        // The lead byte sets the length: 0xC2 to 0xDF gives two, 0xE0 to 0xEF three, and 0xF0 to
        // 0xF4 four. Continuation bytes and 0xC0 or 0xC1 give 0.
        int len = c < 0x80 ? 1 : c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        // The chain above gives 3 for leads of 0xF5 and up, so they are rejected here.
        if (len && c >= 0xF5) len = 0;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        bool ok = len > 0 && i + len <= bytes.size();
        for (int k = 1; ok && k < len; ++k) {
            unsigned char t = static_cast<unsigned char>(bytes[i + k]);
            ok = (t & 0xC0) == 0x80;
            cp = cp << 6 | (t & 0x3F);
        }
        // Rejects overlong three- and four-byte forms, encoded surrogates and values past
        // U+10FFFF. The bytes E0 80 80 decode to 0 and fail, giving three U+FFFD, one per byte.
        ok = ok && !(len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000))) &&
             !(len == 4 && (cp < 0x10000 || cp > 0x10FFFF));
        if (!ok) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // U+1F600 becomes 0xF600 after the subtraction, which gives 0xD83D and then 0xDE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += static_cast<std::size_t>(len);
    }
}

std::u16string DecodeUtf8OrBytes(std::string_view bytes)
{
    // Either the whole input is valid UTF-8, or every byte becomes one character; the two are
    // never mixed.
    if (auto text = DecodeUtf8(bytes)) return std::move(*text);
    std::u16string out;
    AppendBytes(out, bytes);
    return out;
}

std::u16string DecodeSystemText(std::string_view bytes)
{
    std::u16string out;
    if (IsAscii(bytes)) {  // the usual case, without a converter
        AppendBytes(out, bytes);
        return out;
    }
    // Neither decoder substitutes, so the first that accepts the whole input wins.
    if (auto t = DecodeUtf8(bytes)) return *std::move(t);
    if (auto t = DecodeGbk(bytes)) return *std::move(t);
    AppendBytes(out, bytes);
    return out;
}

std::string EncodeSystemText(std::u16string_view text)
{
    std::string ascii;
    ascii.reserve(text.size());
    // Copies the leading ASCII run; if it covers the whole text, no converter is opened.
    for (char16_t c : text) {
        if (c >= 0x80) break;
        ascii += static_cast<char>(c);
    }
    if (ascii.size() == text.size()) return ascii;
    auto r = EncodeUtf8(text);
    if (r.ok()) return std::move(r.bytes);
    std::u16string fixed(text);
    // Each unit from 0xD800 to 0xDFFF becomes '?', which leaves nothing for the second conversion
    // to refuse.
    for (auto& c : fixed)
        if (c >= 0xD800 && c <= 0xDFFF) c = u'?';
    return EncodeUtf8(fixed).bytes;
}

}  // namespace textcodec
