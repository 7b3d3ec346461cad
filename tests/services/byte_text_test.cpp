// Texts that carry a path's bytes: every byte string comes back exactly, two byte strings never
// share a text, and valid UTF-8 is plain UTF-8.

#include "platform/services/byte_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using platform::bytes_from_text;
using platform::path_bytes;
using platform::text_from_bytes;

// One byte string, and whether it is valid UTF-8, which decides whether its text must equal the
// plain UTF-8 decoding.
struct ByteCase {
  const char* name;
  std::string bytes;
  bool utf8;
};

// clang-format off
const ByteCase kCases[] = {
    {"ASCII",                      "/tmp/a b.txt",                         true},
    {"hanzi",                      "/tmp/\xe5\x8e\x9f\xe6\x96\x87.bin",    true},
    {"emoji (four bytes)",         "\xf0\x9f\x98\x80",                      true},
    {"replacement character",      "x\xef\xbf\xbd.bin",                     true},
    {"stray byte FF",              "x\xff.bin",                             false},
    {"Latin-1 name",               "caf\xe9.txt",                           false},
    {"GBK name",                   "\xc3\xdc\xc2\xeb.txt",                  false},
    {"overlong slash",             "\xc0\xaf",                              false},
    {"encoded surrogate",          "\xed\xb2\x80",                          false},
    {"beyond U+10FFFF",            "\xf4\x90\x80\x80",                      false},
    {"sequence cut short",         "a\xe5\x8e",                             false},
    {"lone continuation bytes",    "\x80\xbf",                              false},
    {"escaped byte spelled out",   "\xed\xb3\xbf",                          false},
};
// clang-format on

TEST(ByteText, EveryByteStringComesBackAndValidUtf8IsPlainUtf8) {
  // Holds every case's text, so a failed insert shows that two byte strings were given one text.
  std::set<QString> texts;
  for (const ByteCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString text = text_from_bytes(c.bytes);
    EXPECT_EQ(bytes_from_text(text), c.bytes);
    // Invalid UTF-8 must give a text other than QString::fromUtf8's, which puts replacement
    // characters in place of bad bytes and so could not give them back.
    EXPECT_EQ(text == QString::fromUtf8(c.bytes.data(), qsizetype(c.bytes.size())), c.utf8);
    EXPECT_TRUE(texts.insert(text).second) << "shares its text with another case";
  }
}

TEST(ByteText, SurrogatesThatStandForNoByteBecomeTheReplacementCharacter) {
  // A high surrogate with nothing after it; the expected bytes are the UTF-8 of U+FFFD.
  const QString lone_high = QStringLiteral("a") + QChar(char16_t(0xd800));
  const QString below_escapes = QString(QChar(char16_t(0xdc7f)));
  EXPECT_EQ(bytes_from_text(lone_high), "a\xef\xbf\xbd");
  EXPECT_EQ(bytes_from_text(below_escapes), "\xef\xbf\xbd");
}

TEST(ByteText, PathWithAZeroByteIsRefused) {
  // A byte that is not UTF-8 but is not zero still comes back as the path's bytes.
  EXPECT_EQ(path_bytes(text_from_bytes("/tmp/x\xff")), "/tmp/x\xff");
  // The length constructor keeps the zero byte that a C-string literal would end at, and
  // path_bytes answers nullopt for it.
  EXPECT_EQ(path_bytes(text_from_bytes(std::string("/tmp/a\0b", 8))), std::nullopt);
}

}  // namespace
