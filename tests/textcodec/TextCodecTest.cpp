/*
 * Tests the text codec for GBK, UTF-8, UTF-16 and a few picked legacy encodings. Script files are
 * checked by auto-detection and byte-exact round trips. The "system text" helpers and lenient
 * decoders are compared side by side on the same inputs. Many tests encode decoded text again and
 * demand the original bytes, so detection and encoding have to agree case by case.
 */
#include "textcodec/TextCodec.h"

#include <gtest/gtest.h>

#include <random>

using namespace textcodec;

namespace {
// "中文" in GBK and UTF-8.
const std::string kGbkChinese = "\xD6\xD0\xCE\xC4";
const std::string kUtf8Chinese = "\xE4\xB8\xAD\xE6\x96\x87";
}  // namespace

TEST(Gbk, DecodesAndEncodesChinese)
{
    auto text = DecodeGbk(kGbkChinese + "\r\nx");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, u"中文\r\nx");
    EncodeResult back = EncodeGbk(*text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.bytes, kGbkChinese + "\r\nx");
}

TEST(Gbk, RejectsTruncatedAndInvalidBytes)
{
    EXPECT_FALSE(DecodeGbk("a\xD6"));     // lead byte without trail
    EXPECT_FALSE(DecodeGbk("\xFF\xFF"));  // not a GBK code
}

TEST(Gbk, EncodingNamesTheFirstCharacterItCannotHold)
{
    // The Korean syllable and the emoji are outside GBK; nothing is substituted.
    EncodeResult r = EncodeGbk(u"ab中\uD55Cc\U0001F600");
    EXPECT_FALSE(r.ok());
    // failedAt counts UTF-16 units: a, b and 中 occupy 0 to 2, so the first character GBK lacks
    // sits at 3. No partial prefix is returned in bytes.
    EXPECT_EQ(r.failedAt, 3u);
    EXPECT_TRUE(r.bytes.empty());
}

namespace {
// Serialises each UTF-16 code unit as two bytes without a byte-order mark. For example, 0x1234
// becomes "\x12\x34" big-endian and "\x34\x12" little-endian.
std::string Utf16(std::u16string_view text, bool bigEndian)
{
    std::string bytes;
    for (char16_t c : text) {
        char hi = char(c >> 8), lo = char(c & 0xFF);
        bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return bytes;
}
}  // namespace

TEST(ScriptFile, EncodingIsDetectedAndWrittenBackByteForByte)
{
    struct Case {
        const char* name;
        std::string bytes;
        ScriptEncoding encoding;
        std::u16string text;
    };
    const std::u16string sample = u"WScript.Echo \"十六位无BOM\"\r\n";
    const Case cases[] = {
        {"gbk", kGbkChinese + "\r\n", ScriptEncoding::Gbk, u"中文\r\n"},
        {"plain ascii", "msgbox 1", ScriptEncoding::Gbk, u"msgbox 1"},
        {"empty", "", ScriptEncoding::Gbk, u""},
        {"utf-8 without mark", "\xE4\xB8\xAD\xE6\x96\x87\xF0\x9F\x98\x80", ScriptEncoding::Utf8, u"中文\U0001F600"},
        {"utf-8 with mark", "\xEF\xBB\xBF" + kUtf8Chinese, ScriptEncoding::Utf8Bom, u"中文"},
        {"utf-16le", std::string("\xFF\xFE\x2D\x4E\x61\x00", 6), ScriptEncoding::Utf16Le, u"中a"},
        {"utf-16be", std::string("\xFE\xFF\x4E\x2D\x00\x61", 6), ScriptEncoding::Utf16Be, u"中a"},
        // Without a mark. "苹果香蕉" in UTF-8 is valid GBK too ("鑻规灉棣欒晧"): UTF-8 wins.
        {"ambiguous utf-8", "WScript.Echo \"\xE8\x8B\xB9\xE6\x9E\x9C\xE9\xA6\x99\xE8\x95\x89\"", ScriptEncoding::Utf8,
         u"WScript.Echo \"苹果香蕉\""},
        {"gbk stays gbk", kGbkChinese, ScriptEncoding::Gbk, u"中文"},
        {"gbk with a nul", std::string("x = \"\xD6\xD0\0\xCE\xC4\"\r\ny = 1", 17), ScriptEncoding::Gbk,
         std::u16string(u"x = \"中\0文\"\r\ny = 1", 15)},
        {"ascii with a nul", std::string("a\0b", 3), ScriptEncoding::Gbk, std::u16string(u"a\0b", 3)},
        {"utf-16le without mark", Utf16(sample, false), ScriptEncoding::Utf16LeNoBom, sample},
        {"utf-16be without mark", Utf16(sample, true), ScriptEncoding::Utf16BeNoBom, sample},
    };
    // Each case must be detected with the listed encoding and text, and re-encoding with that same
    // encoding must reproduce the input bytes exactly, mark included.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto decoded = DecodeScriptFile(c.bytes);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->encoding, c.encoding);
        EXPECT_EQ(decoded->text, c.text);
        EncodeResult back = EncodeScriptFile(decoded->text, decoded->encoding);
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(back.bytes, c.bytes);
    }
}

// Encodings the user picks for a file that fits none of the detected ones.
TEST(ScriptFile, PickedEncodingsReadAndWriteTheirBytes)
{
    struct Case {
        ScriptEncoding encoding;
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {ScriptEncoding::Gb18030, "\x81\x30\x81\x30", u"\u0080"},
        {ScriptEncoding::Big5, "\xA4\xA4\xA4\xE5", u"中文"},
        {ScriptEncoding::Latin1, "caf\xE9", u"café"},
        {ScriptEncoding::ShiftJis, "\x82\xA0", u"あ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ScriptEncodingName(c.encoding)));
        // Auto-detection must either fail or yield different text for these bytes, which is why
        // these encodings have to be chosen explicitly.
        EXPECT_FALSE(DecodeScriptFile(c.bytes) && DecodeScriptFile(c.bytes)->text == c.text);
        auto text = DecodeScriptFileAs(c.bytes, c.encoding);
        ASSERT_TRUE(text);
        EXPECT_EQ(*text, c.text);
        EXPECT_EQ(EncodeScriptFile(*text, c.encoding).bytes, c.bytes);
    }
    EXPECT_FALSE(DecodeScriptFileAs("\xFF", ScriptEncoding::ShiftJis));
    EXPECT_FALSE(EncodeScriptFile(u"中", ScriptEncoding::Latin1).ok());
}

TEST(ScriptFile, RefusesBytesThatAreNeitherGbkNorUtf8)
{
    EXPECT_FALSE(DecodeScriptFile("\xFF\xFF\x80"));
    // A mark followed by a single byte leaves an odd number of bytes, which cannot form UTF-16
    // units.
    EXPECT_FALSE(DecodeScriptFile(std::string("\xFF\xFE\x41", 3)));  // odd UTF-16 body
    EXPECT_FALSE(DecodeScriptFile("\xEF\xBB\xBF\xC3"));              // broken UTF-8 after a mark

    // A fixed seed keeps the 4096 noise bytes identical on every run. The test relies on that
    // block failing both the GBK and the UTF-8 checks.
    std::mt19937 random(7);
    std::string noise(4096, '\0');
    for (char& b : noise) b = static_cast<char>(random());
    // Forcing the first byte to 0x80 ensures the noise cannot begin with any byte-order mark.
    noise[0] = '\x80';  // no mark
    EXPECT_FALSE(DecodeScriptFile(noise));
}

// Text from the system and lenient decoding: which fallback takes which
// bytes, and that a byte above 0x7F stays one character of that value.
TEST(SystemText, EachDecoderFallsBackInItsOwnOrder)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::u16string utf8OrBytes, system, gbkLenient, utf8Lenient;
    };
    // Columns per row: input bytes, then the expected result of DecodeUtf8OrBytes,
    // DecodeSystemText, AppendGbkLenient and AppendUtf8Lenient, in that order.
    const Case cases[] = {
        {"ascii", "a b", u"a b", u"a b", u"a b", u"a b"},
        {"utf-8", kUtf8Chinese, u"中文", u"中文", u"\u6D93\uFFFD\u93C2\uFFFD", u"中文"},
        {"gbk", kGbkChinese, u"\u00D6\u00D0\u00CE\u00C4", u"中文", u"中文", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"neither", "x\xFF", u"x\u00FF", u"x\u00FF", u"x\uFFFD", u"x\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecodeUtf8OrBytes(c.bytes), c.utf8OrBytes);
        EXPECT_EQ(DecodeSystemText(c.bytes), c.system);
        // Both strings start with ">" so the test shows the Append functions add to existing text
        // rather than replacing it.
        std::u16string gbk = u">", utf8 = u">";
        AppendGbkLenient(gbk, c.bytes);
        AppendUtf8Lenient(utf8, c.bytes);
        EXPECT_EQ(gbk, u">" + c.gbkLenient);
        EXPECT_EQ(utf8, u">" + c.utf8Lenient);
    }
}

TEST(SystemText, EncodesUtf8WithLoneSurrogatesAsQuestionMarks)
{
    EXPECT_EQ(EncodeSystemText(u"ab"), "ab");
    EXPECT_EQ(EncodeSystemText(u"中文"), kUtf8Chinese);
    // The literal is split because "\xD800b" would swallow the hex digit b into the escape.
    EXPECT_EQ(EncodeSystemText(u"a\xD800"
                               u"b"),
              "a?b");
}

TEST(Gbk, PairTableAgreesWithTheConverter)
{
    for (char16_t c : {u'中', u'文', u'·', u'ā'}) {
        EncodeResult r = EncodeGbk(std::u16string(1, c));
        ASSERT_TRUE(r.ok());
        ASSERT_EQ(r.bytes.size(), 2u);
        // GbkPairOf packs the two GBK bytes as lead << 8 | trail; bytes 0xAB 0xCD would give
        // 0xABCD.
        EXPECT_EQ(GbkPairOf(c), static_cast<unsigned char>(r.bytes[0]) << 8 | static_cast<unsigned char>(r.bytes[1]));
    }
    // A result of 0 marks characters without a two-byte GBK pair.
    EXPECT_EQ(GbkPairOf(u'\uD55C'), 0);  // a Korean syllable GBK lacks
    EXPECT_EQ(GbkPairOf(u'€'), 0);       // one byte in GBK: the converter writes it
}
