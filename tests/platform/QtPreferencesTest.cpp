// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences in a real settings file: paths kept byte for byte, a list of any length cut
// at once, and junk ignored with a warning.
#include "platform/QtPreferences.h"

#include "../support/UnprivilegedUser.h"
#include "editing/RecentFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

namespace quervale {

// Each case gives the application a new name, so a default QSettings points at a file of its own
// inside the temporary folder. A QtPreferences built after that reads only what that case wrote.
class QtPreferencesTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    // Counts the files handed out, so the names run case1, case2 and so on and no file name is
    // ever reused.
    int settingsFiles = 0;

    // A settings file of its own for each case: QSettings keeps what it read of a file.
    QString FreshSettings() {
        // Setting the application name decides which file every default-constructed QSettings
        // opens from here on, including those inside QtPreferences.
        QCoreApplication::setApplicationName(QStringLiteral("case%1").arg(++settingsFiles));
        // The file need not exist yet: the name alone lets WriteSettings create it, or lets a case
        // leave it missing.
        return QSettings().fileName();
    }
    // Returns the file's name.
    QString WriteSettings(const QByteArray& text) {
        QFile file(FreshSettings());
        // A failed open or a short write stops the whole run, because a case that reads a
        // half-written file would prove nothing.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write the settings for the test");
        return file.fileName();
    }

private slots:
    // Runs once before every other slot, so the organization name and the redirected path are in
    // place before FreshSettings first builds a QSettings.
    void initTestCase() {
        QVERIFY(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("QuervaleTest"));
        // Native-format user-scope files go into the temporary folder, so no case reads or changes
        // the real user's settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    }

    // A name that is not UTF-8 would come back with U+FFFD in place of its byte, naming no file.
    void pathsComeBackByteForByte() {
        // The cases are a name holding the lone byte 0xFC, which is not valid UTF-8; a mix with
        // its UTF-8 spelling and with commas, quotes and an ampersand; one entry; and no entries.
        // The literal is split after \xfc because a hex escape would otherwise swallow the
        // following "c".
        const std::vector<std::vector<std::string>> lists = {
            {"/m/Br\xfc"
             "cke.qvf"},
            {"/m/bridge.qvf",
             "/m/Br\xfc"
             "cke.qvf",
             "/m/Brücke.qvf", "/m/a,b \"c\" & d.qvf"},
            {"/m/only.qvf"},
            {},
        };
        for (const std::vector<std::string>& files : lists) {
            // A fresh file for each list, so the values of one list cannot show up when the next
            // is read.
            FreshSettings();
            // Writing through one object and reading through a new one checks what the settings
            // hold, not what one object remembers. The empty list must come back empty.
            QtPreferences().SetRecentFiles(files);
            QCOMPARE(QtPreferences().RecentFiles(kRecentFiles), files);
        }
    }

    void aHugeListIsCutToItsLengthBeforeAnythingElse() {
        // Written as text: QSettings' own writer grows its buffer by steps that copy it all
        // again under AddressSanitizer, which takes minutes for a list this long.
        QByteArray text = "[General]\nrecentFiles=";
        // There are 100,000 entries cycling through /m/0.qvf to /m/4.qvf, joined by ", ", which
        // the settings reader takes as a list.
        for (int i = 0; i < 100'000; ++i)
            text += (i == 0 ? "" : ", ") + QByteArray("/m/") + QByteArray::number(i % 5) + ".qvf";
        WriteSettings(text + "\n");
        QtPreferences preferences;
        // The file holds 100,000 entries, but the read returns exactly kRecentFiles of them,
        // repeats included.
        QCOMPARE(preferences.RecentFiles(kRecentFiles).size(), kRecentFiles);
        // RecentFiles built from these preferences drops the repeats. What is left is the five
        // names in the order they first appear.
        RecentFiles recent(preferences);
        QCOMPARE(recent.files(), (std::vector<std::string>{"/m/0.qvf", "/m/1.qvf", "/m/2.qvf",
                                                           "/m/3.qvf", "/m/4.qvf"}));
    }

    void junkIsIgnoredWithAWarning() {
        struct Case {
            const char* what;
            QByteArray settings;
            std::vector<std::string> recent;
            // When warning is set, it is a regular expression the logged warning must match. The
            // entry numbers in it count from 1.
            const char* warning; // nullptr: none
        };
        // A 5000-character path, which the reader must refuse.
        const QByteArray tooLong(5000, 'x');
        // A bad entry in a list is dropped and the rest kept. A value that is not a list at all
        // yields nothing. The 24-byte case gives its length explicitly, so the bytes after the
        // embedded NULs are kept too.
        const Case cases[] = {
            {"not a list", "[General]\nrecentFiles=@Rect(1 2 3 4)\n", {}, "are not a list"},
            {"an entry that is no text",
             "[General]\nrecentFiles=/a.qvf, @Rect(1 2 3 4), /b.qvf\n",
             {"/a.qvf", "/b.qvf"},
             "recent file 2 .* is no path"},
            {"a NUL in a path",
             "[General]\nrecentFiles=/a\\0b.qvf, /b.qvf\n",
             {"/b.qvf"},
             "recent file 1 .* is no path"},
            {"a path longer than any",
             "[General]\nrecentFiles=/" + tooLong + "\n",
             {},
             "recent file 1 .* is no path"},
            // Qt warns of this one itself.
            {"a broken value",
             "[General]\nrecentFiles=@Variant(\\0\\0\\0\\x7f\\0\\0)\n",
             {},
             nullptr},
            {"no settings file at all",
             QByteArray("\x7f"
                        "ELF\0\0[recentFiles]\xff\n==\n[\n",
                        24),
             {},
             nullptr},
            {"an empty list", "[General]\nrecentFiles=@Invalid()\n", {}, nullptr},
        };
        for (const Case& c : cases) {
            WriteSettings(c.settings);
            // The expected warning must be registered before the read that logs it. QTest also
            // fails the case if that warning never comes.
            if (c.warning)
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(c.warning));
            std::vector<std::string> read = QtPreferences().RecentFiles(kRecentFiles);
            QVERIFY2(read == c.recent, c.what);
        }
    }

    void anUnreadableSettingsFileIsIgnoredWithAWarning() {
        QString file = WriteSettings("[General]\nrecentFiles=/a.qvf\n");
        // Others may enter and list the folder, so the file can be found. The file itself gets no
        // permissions at all.
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ExeOwner | QFile::ReadOther |
                                                 QFile::ExeOther);
        QFile::setPermissions(file, QFile::Permissions());
        // The read below happens while user is alive, and the case requires user.holds(), because
        // a privileged process could read the file despite its permissions.
        UnprivilegedUser user;
        QVERIFY(user.holds());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be read and are ignored"));
        // An unreadable file yields an empty list and the warning, not the /a.qvf written into it.
        QVERIFY(QtPreferences().RecentFiles(kRecentFiles).empty());
    }

    void aSwitchThatIsNeitherTrueNorFalseIsIgnoredWithAWarning() {
        struct Case {
            QByteArray settings;
            bool shown;
            bool warned;
        };
        // A missing key (the empty file) means shown. A value that is neither true nor false also
        // falls back to shown, but with the warning.
        const Case cases[] = {
            {"[view]\nmemberForces=false\n", false, false},
            {"[view]\nmemberForces=true\n", true, false},
            {"", true, false},
            {"[view]\nmemberForces=@Rect(1 2 3 4)\n", true, true},
            {"[view]\nmemberForces=maybe\n", true, true},
        };
        for (const Case& c : cases) {
            WriteSettings(c.settings);
            if (c.warned)
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression("neither true nor false"));
            QCOMPARE(QtPreferences().MemberForcesShown(), c.shown);
        }
    }
};

} // namespace quervale

QTEST_GUILESS_MAIN(quervale::QtPreferencesTest)
#include "QtPreferencesTest.moc"
