// The password's GBK bytes: as typed wherever GBK encodes the characters so, composed to NFC only
// where it does not, and refused rather than altered when GBK lacks a character.

#include "platform/services/ansi_text.h"

#include <gtest/gtest.h>

#include <QStringDecoder>

namespace {

using platform::to_ansi_bytes;

struct AnsiCase {
  const char* name;
  QString text;
  std::optional<QByteArray> gbk_hex;  // nullopt: the text must be refused
};

QString utf16(std::initializer_list<char16_t> units) {
  return QString(reinterpret_cast<const QChar*>(units.begin()),
                 static_cast<qsizetype>(units.size()));
}

// clang-format off
const AnsiCase kCases[] = {
    {"empty text",                QString(),                        QByteArray("")},
    {"ASCII unchanged",           "Pass word 123!~",                QByteArray("506173732077" "6f7264203132" "33217e")},
    {"common hanzi",              QString::fromUtf8("密码"),         QByteArray("c3dcc2eb")},
    {"precomposed e acute",       utf16({u'\u00e9'}),               QByteArray("a8a6")},
    {"e with combining acute",    utf16({u'e', u'\u0301'}),         QByteArray("a8a6")},
    {"NFD café as NFC café",      utf16({u'c', u'a', u'f', u'e', u'\u0301'}), QByteArray("636166a8a6")},
    {"compatibility ideograph as typed, not its NFC form", utf16({u'\uf92c'}), QByteArray("fd9c")},
    {"its NFC form, typed",       utf16({u'\u90ce'}),               QByteArray("c0c9")},
    {"ideograph kept as typed beside an accent that needs composing", utf16({u'\ufa0c', u'e', u'\u0301'}), QByteArray("fe40a8a6")},
    {"full-width letter",         utf16({u'\uff41'}),               QByteArray("a3e1")},
    {"GBK extension hanzi",       utf16({u'\u4e02'}),               QByteArray("8140")},
    {"euro sign of code page 936",utf16({u'\u20ac'}),               QByteArray("80")},
    {"emoji",                     QString::fromUtf8("😀"),           std::nullopt},
    {"emoji among letters",       QString::fromUtf8("ab😀cd"),       std::nullopt},
    {"Tamil letter",              utf16({u'\u0b85'}),               std::nullopt},
    {"combining mark with no precomposed form in GBK", utf16({u'q', u'\u0301'}), std::nullopt},
    {"lone surrogate",            utf16({u'a', char16_t(0xd800)}),  std::nullopt},
};
// clang-format on

TEST(ToAnsiBytes, EncodesAsGbkOrRefuses) {
  for (const AnsiCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::optional<QByteArray> bytes = to_ansi_bytes(c.text);
    if (!c.gbk_hex) {
      EXPECT_EQ(bytes, std::nullopt) << bytes.value_or("").toHex().constData();
      continue;
    }
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->toHex(), *c.gbk_hex);
    // What was encoded decodes back to a text canonically equivalent to the typed one: parts of
    // it may have been composed, but nothing was substituted.
    QStringDecoder decoder("GBK");
    const QString back = decoder(*bytes);
    EXPECT_EQ(back.normalized(QString::NormalizationForm_D),
              c.text.normalized(QString::NormalizationForm_D));
  }
}

}  // namespace
