/*
 * Pins the text rules of a set of free functions that turn flag bits into file dialog strings,
 * take paths apart as plain text and recognise byte order marks. Results come back as return
 * values, except that GetParentPath writes to its last argument and MakeValidFileName edits its
 * text in place. The exact answers for odd input matter here, since a caller sees an empty string,
 * a 0 or an untouched argument instead of an error.
 */
#include <gtest/gtest.h>

#include "support/PrintQString.h"
#include "util/FileText.h"

TEST(FileText, DialogFiltersAndExtensions) {
  // The second argument 1 adds one closing bar, so the list ends in two; with 0, as below, it ends
  // in one.
  EXPECT_EQ(GetFileDialogFilter(0x4 | 0x1, 1), QStringLiteral("TARQ Data Files (*.tqx)|*.tqx|All Files (*.*)|*.*||"));
  // Without a flag the closing bar is left out as well.
  EXPECT_EQ(GetFileDialogFilter(0, 1), QString());
  EXPECT_EQ(GetFileDialogFilter(0x20 | 0x8, 0),
            QStringLiteral("HTML Files (*.htm,*.html)|*.htm;*.html|Text Files(*.txt)|*.txt|"));
  EXPECT_EQ(GetDefaultFileExtension(0x8 | 0x2), QStringLiteral("txt"));
  EXPECT_EQ(GetDefaultFileExtension(0x20), QStringLiteral("html"));
  // One extension is chosen when several flags are set: 0x40 wins over 0x20.
  EXPECT_EQ(GetDefaultFileExtension(0x40 | 0x20), QStringLiteral("bmp"));
  EXPECT_EQ(GetDefaultFileExtension(0x1), QString());
  EXPECT_EQ(GetImageTypeFromExtension(QStringLiteral("bmp")), 1);
  EXPECT_EQ(GetImageTypeFromExtension(QStringLiteral("jpeg")), 3);
  EXPECT_EQ(GetImageTypeFromExtension(QStringLiteral("tif")), 6);
  // The lookup is case-sensitive, so a caller has to lower the extension first.
  EXPECT_EQ(GetImageTypeFromExtension(QStringLiteral("BMP")), 0);
}

TEST(FileText, PathPieces) {
  const QString p = QStringLiteral("/home/a/report.final.txt");
  EXPECT_EQ(GetFileNameFromPath(p, false), QStringLiteral("report.final.txt"));
  EXPECT_EQ(GetFileNameFromPath(p, true), QStringLiteral("report.final"));
  // With the extension dropped, a name without a dot gives nothing, not the whole name.
  EXPECT_EQ(GetFileNameFromPath(QStringLiteral("C:\\a\\README"), true), QString());
  EXPECT_EQ(GetFileNameFromPath(QStringLiteral("C:\\a\\README"), false), QStringLiteral("README"));
  // The dot is looked for in the whole path, so one in a directory name counts.
  EXPECT_EQ(GetFileExtension(QStringLiteral("/a.b/c")), QStringLiteral("b/c"));
  EXPECT_EQ(GetFileExtension(QStringLiteral("/a/c")), QString());

  QString out = QStringLiteral("kept");
  EXPECT_FALSE(GetParentPath(QStringLiteral("file.txt"), QLatin1Char('/'), out));
  EXPECT_EQ(out, QStringLiteral("kept"));
  EXPECT_TRUE(GetParentPath(QStringLiteral("/a/dir/file"), QLatin1Char('/'), out));
  EXPECT_EQ(out, QStringLiteral("/a/dir/"));
  // A closing separator is skipped before the cut, so a directory gives its parent and not itself.
  EXPECT_TRUE(GetParentPath(QStringLiteral("/a/dir/sub/"), QLatin1Char('/'), out));
  EXPECT_EQ(out, QStringLiteral("/a/dir/"));
  // The path is cut at backslashes even though '/' was passed as the separator.
  EXPECT_TRUE(GetParentPath(QStringLiteral("C:\\dir\\file"), QLatin1Char('/'), out));
  EXPECT_EQ(out, QStringLiteral("C:\\dir\\"));
  EXPECT_TRUE(GetParentPath(QStringLiteral("/file"), QLatin1Char('/'), out));
  EXPECT_EQ(out, QStringLiteral("/"));

  EXPECT_EQ(GetPathRoot(QStringLiteral("/a/b")), QStringLiteral("/"));
  EXPECT_EQ(GetPathRoot(QStringLiteral("a/b")), QString());
  EXPECT_EQ(GetLastPathComponent(QStringLiteral("/a/dir/")), QStringLiteral("dir/"));
  EXPECT_EQ(GetLastPathComponent(QStringLiteral("/a/f.txt")), QStringLiteral("f.txt"));
  EXPECT_TRUE(IsSameFileName(QStringLiteral("/x/Report.TXT"), QStringLiteral("C:\\y\\report.txt")));
  EXPECT_FALSE(IsSameFileName(QStringLiteral("/x/a.txt"), QStringLiteral("/x/b.txt")));

  QString name = QStringLiteral("a*b\\c/d?e\"f<g>h|i:j");
  MakeValidFileName(name, QLatin1Char('_'));
  EXPECT_EQ(name, QStringLiteral("a_b_c_d_e_f_g_h_i_j"));
}

TEST(FileText, ByteOrderMarks) {
  // The two mark bytes alone give -1; a third byte is needed before the same mark reads as 3.
  EXPECT_EQ(DetectByteOrderMark(QByteArray("\xFF\xFE", 2)), -1);
  EXPECT_EQ(DetectByteOrderMark(QByteArray("\xFF\xFE\x41", 3)), 3);
  // The length is passed because the text holds a zero byte, where a conversion without it would
  // stop.
  EXPECT_EQ(DetectByteOrderMark(QByteArray("\xFE\xFF\x00", 3)), 2);
  EXPECT_EQ(DetectByteOrderMark(QByteArray("\xEF\xBB\xBFx", 4)), 1);
  EXPECT_EQ(DetectByteOrderMark(QByteArray("abc")), 0);
}
