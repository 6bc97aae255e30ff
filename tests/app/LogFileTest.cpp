/*
 * Checks where LogFile puts the user's log, how it adds, cuts and rotates lines, and how the app's
 * logger and Qt's message handler feed it. Most tests write through a LogFile in a temporary user
 * folder and read the file back from disk. The logger's sink and Qt's handler are global to the
 * process, so the tests that replace them put the earlier ones back.
 */
#include "app/qt/LogFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "tests/app/UserFolders.h"

namespace toytrain::app {
namespace {

using common::LogLevel;

// A file that cannot be opened reads as empty, so a missing log fails the checks for its ending
// and does not crash the test.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(LogFile, TheUsersLogLivesInTheXdgStateFolder)
{
    for (const bool xdg : {true, false}) {
        UserFolders user(xdg);
        const QString expected = xdg ? user.root.filePath("xdg_state_home/toytrain/toytrain.log")
                                     : user.root.filePath("home/.local/state/toytrain/toytrain.log");
        EXPECT_EQ(LogFile::DefaultPath(), expected);
        // The temporary LogFile is gone at the end of this statement, so the line must be on disk
        // when it is read back. The check looks only at the ending, because a varying prefix comes
        // before the level.
        LogFile(LogFile::DefaultPath()).Write(LogLevel::Warning, "Bluetooth link to AA: lost");
        EXPECT_TRUE(Contents(expected).endsWith(" Warning: Bluetooth link to AA: lost\n")) << Contents(expected).toStdString();
    }
}

TEST(LogFile, ARelativeXdgStateFolderIsIgnoredAsTheBaseFoldersSay)
{
    UserFolders user;
    qputenv("XDG_STATE_HOME", "relative/state");
    // The relative value counts as not set, so the path falls back to the one under the home
    // folder.
    EXPECT_EQ(LogFile::DefaultPath(), user.root.filePath("home/.local/state/toytrain/toytrain.log"));
}

TEST(LogFile, LinesAreAddedToWhatAnEarlierRunWrote)
{
    UserFolders user;
    const QString path = user.root.filePath("log/toytrain.log");
    LogFile(path).Write(LogLevel::Info, "first run");
    LogFile(path).Write(LogLevel::Error, "second run");
    const auto lines = Contents(path).split('\n');
    // Two lines, each with its newline, split into three pieces; the last is the empty one after
    // the final newline.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(" Info: first run"));
    EXPECT_TRUE(lines[1].endsWith(" Error: second run"));
}

TEST(LogFile, ThePassedLimitMovesTheFileToItsOlderCopySoBothStayBounded)
{
    UserFolders user;
    const QString path = user.root.filePath("toytrain.log");
    constexpr qint64 Limit = 4096;
    LogFile log(path, Limit);
    // Each line has at least 29 bytes, so 1000 of them are over 29,000, some seven times the
    // limit. The older copy is therefore replaced several times, not just made once.
    for (int i = 0; i < 1000; ++i) log.Write(LogLevel::Info, "Sending to Train: AA-02-02-" + std::to_string(i));
    const qint64 current = QFileInfo(path).size();
    const qint64 older = QFileInfo(path + ".1").size();
    EXPECT_GT(current, 0);
    EXPECT_LE(current, Limit);
    // An older copy more than half full shows that the file is moved when it nears its limit and
    // not long before.
    EXPECT_GT(older, Limit / 2);
    EXPECT_LE(older, Limit);
    EXPECT_FALSE(QFile::exists(path + ".2"));
    // The newest line is in the current file, and the older copy holds the lines just before it.
    EXPECT_TRUE(Contents(path).endsWith("AA-02-02-999\n"));
    EXPECT_FALSE(Contents(path + ".1").contains("AA-02-02-999\n"));
}

TEST(LogFile, ALongLineIsCutAndStaysOneLine)
{
    UserFolders user;
    const QString path = user.root.filePath("toytrain.log");
    LogFile(path).Write(LogLevel::Info, std::string(5000, 'x') + "\nsecond");
    const QByteArray contents = Contents(path);
    EXPECT_EQ(contents.count('\n'), 1);
    // The longest line counts its prefix and the closing dots; only the newline comes on top.
    EXPECT_EQ(contents.size(), LogFile::LongestLineBytes + 1);
    EXPECT_TRUE(contents.endsWith("...\n"));
}

TEST(LogFile, AFolderThatCannotBeMadeKeepsNoFileAndWritingStillWorks)
{
    UserFolders user;
    // A plain file takes the name the log's folder would need, so the folder cannot be made,
    // whatever rights the user has.
    QFile blocker(user.root.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LogFile log(user.root.filePath("blocked/toytrain.log"));
    EXPECT_FALSE(log.IsOpen());
    log.Write(LogLevel::Error, "nowhere to go");
    EXPECT_FALSE(QFile::exists(user.root.filePath("blocked/toytrain.log")));
}

TEST(LogFile, TheSinkWritesEveryLoggedLineToTheFile)
{
    UserFolders user;
    const QString path = user.root.filePath("toytrain.log");
    const auto previous = common::Log::SetSink(LogFile::SinkTo(std::make_shared<LogFile>(path)));
    common::Log::Warning("The characteristic {0} offers no notifications.", "fff1");
    // Put back before the temporary folder goes, or later log lines of the process would still be
    // sent to this test's file.
    common::Log::SetSink(previous);
    EXPECT_TRUE(Contents(path).endsWith(" Warning: The characteristic fff1 offers no notifications.\n"));
}

TEST(LogFile, QtsOwnMessagesGoIntoTheFileAndOnToTheEarlierHandler)
{
    UserFolders user;
    const QString path = user.root.filePath("toytrain.log");
    // Qt takes a plain function pointer as its handler, so the lambda cannot capture; the list is
    // static for that reason, and cleared in case the test runs again in the same process.
    static QStringList earlier;
    earlier.clear();
    const QtMessageHandler before =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) { earlier << message; });
    {
        // While this object lives, messages go to the file and on to the handler above. Its end
        // brings that handler back, so the second warning reaches only the list.
        const QtMessagesToLogFile messages(std::make_shared<LogFile>(path));
        qWarning("Cannot find a compatible running Bluez.");
    }
    qWarning("after the log is closed");
    qInstallMessageHandler(before);
    EXPECT_TRUE(Contents(path).endsWith(" Warning: Qt: Cannot find a compatible running Bluez.\n")) << Contents(path).toStdString();
    EXPECT_FALSE(Contents(path).contains("after the log is closed"));
    EXPECT_EQ(earlier, (QStringList{"Cannot find a compatible running Bluez.", "after the log is closed"}));
}

}  // namespace
}  // namespace toytrain::app
