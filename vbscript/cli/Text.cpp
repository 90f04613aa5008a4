#include "Text.h"

#include <algorithm>

#include "textcodec/TextCodec.h"

namespace vbsrun {

std::u16string fromUtf8(std::string_view s) { return textcodec::DecodeUtf8OrBytes(s); }

std::string toUtf8(std::u16string_view s) { return textcodec::EncodeSystemText(s); }

std::string lowerAscii(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    return s;
}

std::u16string lowerAscii(std::u16string_view s)
{
    std::u16string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](char16_t c) { return c >= u'A' && c <= u'Z' ? c + 32 : c; });
    return out;
}

}  // namespace vbsrun
