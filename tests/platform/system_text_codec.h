// The code page 936 converter of the platform the tests run on (iconv on Linux, the National
// Language Support functions on Windows), for tests of the core that need real conversions.
#pragma once

#include "platform/text_codec.h"

namespace quintrel::test {

const TextCodec& systemTextCodec();

}  // namespace quintrel::test
