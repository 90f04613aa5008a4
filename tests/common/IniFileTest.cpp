/*
 * Checks the GBK INI reader and writer. Parsing is expected to accept LF and CRLF, blanks around
 * keys and values, and names in any letter case. SetValue is expected to change only the line it
 * targets, or append one, leaving every other byte as it was. Save is expected to keep the old
 * file when the text has no GBK form or the folder is missing.
 */
#include "common/Gbk.h"
#include "common/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Lets the tests write Chinese names readably: the UTF-8 literal goes through EncodeGbk, and
// .bytes holds the GBK bytes the parser actually reads.
QByteArray Gbk(const char* utf8) { return EncodeGbk(QString::fromUtf8(utf8)).bytes; }

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array, so a comparison with expected bytes
    // fails cleanly.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST(IniFile, ReadingToleratesLineBreaksBlanksAndCase)
{
    // One input mixes a comment line, a CRLF line end, spaces on both sides of key and value, and
    // a capitalised key. The value of 左边 is expected trimmed to 120.9.
    IniFile ini = IniFile::Parse(Gbk("; 注释\n[界面]\n  左边 =  120.9 \r\nWidth=5\n[Other]\nkey=v\n"));
    EXPECT_EQ(ini.Value("界面", "左边"), "120.9");
    EXPECT_EQ(ini.Value("界面", "width"), "5");
    EXPECT_EQ(ini.Value("other", "KEY"), "v");
    EXPECT_FALSE(ini.Value("界面", "key"));  // keys belong to their section
    // A missing section gives a value that tests false. So does a file path that does not exist,
    // rather than raising an error.
    EXPECT_FALSE(ini.Value("缺少", "左边"));
    EXPECT_FALSE(IniFile::Load("/no/such/file.ini").Value("界面", "左边"));
}

TEST(IniFile, WritingKeepsEverythingElseByteForByte)
{
    const QByteArray before =
        Gbk("; 设置\r\n[其他]\r\n名字 = 值\r\n\r\n[界面]\r\n左边=1\r\n# 注释\r\n顶边=2\r\n\r\n[尾]\r\nx=y");
    IniFile ini = IniFile::Parse(before);
    ini.SetValue("界面", "左边", "800");
    // 皮肤 is not yet in [界面], so it is expected right after that section's last key line (顶边=2),
    // before the blank line that leads into [尾], using the file's CRLF.
    ini.SetValue("界面", "皮肤", "QQ皮肤");
    const QByteArray after =
        Gbk("; 设置\r\n[其他]\r\n名字 = 值\r\n\r\n[界面]\r\n左边=800\r\n# "
            "注释\r\n顶边=2\r\n皮肤=QQ皮肤\r\n\r\n[尾]\r\nx=y");
    EXPECT_EQ(ini.Bytes(), after);
}

TEST(IniFile, MissingSectionIsAddedAtTheEndWithTheFilesLineBreaks)
{
    IniFile ini = IniFile::Parse("[a]\nk=v");
    ini.SetValue("界面", "宽度", "400");
    // The last line had no line end, so one is added before the new section, and the file's LF is
    // reused for the new lines.
    EXPECT_EQ(ini.Bytes(), "[a]\nk=v\n" + Gbk("[界面]\n宽度=400\n"));

    IniFile empty;
    empty.SetValue("界面", "宽度", "400");
    // An empty file has no line end to copy, so CRLF is used.
    EXPECT_EQ(empty.Bytes(), Gbk("[界面]\r\n宽度=400\r\n"));
}

TEST(IniFile, LinesThatAreNotGbkAreKeptAsTheyWere)
{
    // These bytes are not valid GBK. The line must come back unchanged while the key below it is
    // edited.
    const QByteArray odd("\xFF\xFE odd line");
    IniFile ini = IniFile::Parse("[s]\n" + odd + "\nk=1\n");
    ini.SetValue("s", "k", "2");
    EXPECT_EQ(ini.Bytes(), "[s]\n" + odd + "\nk=2\n");
}

TEST(IniFile, SaveReplacesAtomicallyAndRefusesTextGbkCannotHold)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("s.ini");
    IniFile ini;
    ini.SetValue("界面", "皮肤", "蓝色皮肤");
    ASSERT_TRUE(ini.Save(path));
    const QByteArray saved = ReadAll(path);
    EXPECT_EQ(saved, Gbk("[界面]\r\n皮肤=蓝色皮肤\r\n"));

    // An emoji has no GBK form, so the second Save must fail and the file from the first save must
    // stay byte for byte.
    ini.SetValue("界面", "皮肤", QString::fromUtf8("\xF0\x9F\x98\x80"));  // an emoji
    EXPECT_FALSE(ini.Save(path));
    EXPECT_EQ(ReadAll(path), saved);
    // Save into a folder that does not exist also reports failure instead of creating the folder.
    EXPECT_FALSE(ini.Save(dir.filePath("no/such/folder/s.ini")));
}
