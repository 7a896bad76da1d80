// Window tests of the main menu: start-up, loading, starting a game and shutting down.
#include "GameFixture.h"

#include "core/MenuSector.h"
#include "records/ChampionsFile.h"

#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>

namespace {

// Clicks the OK button of an error box, remembering its text.
TModalAnswers::TAnswer AcceptErrorBox(QString* text) {
    return [text](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        if (text)
            *text = box->text();
        box->accept();
    };
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

using MainMenuTest = TGameTest;

// The player's first sight: the menu's geometry, texts, choice and focus must be as designed.
TEST_F(MainMenuTest, StartsWithItsControlsTheMiddleSizeChosenAndTheStartButtonFocused) {
    StartProgram();
    ASSERT_TRUE(Form1->Visible());
    EXPECT_FALSE(Form2->Visible());
    EXPECT_EQ(Form1->Caption(), QStringLiteral("Tessellon"));
    EXPECT_EQ(Form1->ClientWidth(), 257);
    EXPECT_EQ(Form1->ClientHeight(), 217);
    EXPECT_EQ(Form1->geometry().topLeft(),
              QPoint(298, 112) + (Form1->geometry().topLeft() - Form1->frameGeometry().topLeft()));
    EXPECT_TRUE(Form1->font().bold());

    EXPECT_EQ(Form1->Image1->geometry(), QRect(8, 8, 241, 57));
    EXPECT_EQ(Form1->RadioGroup1->geometry(), QRect(28, 72, 201, 91));
    EXPECT_EQ(Form1->BitBtn1->geometry(), QRect(16, 176, 97, 25));
    EXPECT_EQ(Form1->BitBtn2->geometry(), QRect(144, 176, 97, 25));
    EXPECT_EQ(Form1->RadioGroup1->Caption(), QStringLiteral("Выбери размер игрового поля"));
    EXPECT_EQ(Form1->RadioGroup1->Items(),
              QStringList({QStringLiteral("Новичок (8х8)"), QStringLiteral("Любитель (10х10)"),
                           QStringLiteral("Профессионал (15х15)")}));
    EXPECT_EQ(Form1->RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(Form1->BitBtn1->Caption(), QStringLiteral("Поехали"));
    EXPECT_EQ(Form1->BitBtn2->Caption(), QStringLiteral("Зал Славы"));
    EXPECT_EQ(Form1->BitBtn1->Margin(), 8);

    EXPECT_EQ(Form1->focusWidget(), Form1->BitBtn1);
    EXPECT_EQ(Form1->BitBtn1->nextInFocusChain(), Form1->BitBtn2);
    EXPECT_EQ(Answers->Opened(), 0) << "no error box at a clean start";
}

// Every image of the set must be loaded, in order, for the field and the menu to show.
TEST_F(MainMenuTest, LoadsAllThirteenImagesAndTheDefaultChampions) {
    StartProgram();
    for (int i = 0; i < CellImageCount; ++i)
        EXPECT_FALSE(Form1->CellImages[i].Empty()) << i;
    for (int k = 0; k < MenuImageCount; ++k)
        EXPECT_EQ(Form1->MenuImage(k).Width(), 69) << k;
    for (int category = 1; category <= 3; ++category)
        EXPECT_EQ(Form1->Champions[category], DefaultChampion());
}

// Enter and Space on the focused start button begin a game of the size chosen now.
TEST_F(MainMenuTest, EnterOrSpaceStartsAGameOfTheChosenSize) {
    StartProgram();
    const struct {
        int Choice;
        Qt::Key Key;
        int Size;
    } cases[] = {{1, Qt::Key_Return, 10}, {0, Qt::Key_Space, 8}, {2, Qt::Key_Return, 15}};
    for (const auto& c : cases) {
        Form1->RadioGroup1->SetItemIndex(c.Choice);
        Form1->BitBtn1->setFocus();
        QTest::keyClick(Form1->BitBtn1, c.Key);
        Pump();
        EXPECT_TRUE(Form2->Visible()) << c.Size;
        EXPECT_FALSE(Form1->Visible()) << c.Size;
        EXPECT_EQ(Form1->Board.Size, c.Size);
        EXPECT_EQ(Form2->StringGrid1->ColCount(), c.Size);
        ClickMenu(QPoint(5, 20)); // back to the main menu
        EXPECT_TRUE(Form1->Visible());
        EXPECT_FALSE(Form2->Visible());
    }
}

// Without changes the champions file must not appear or be rewritten at exit.
TEST_F(MainMenuTest, ClosingWithoutChangesWritesNoFile) {
    StartProgram();
    EXPECT_TRUE(Form1->Close());
    EXPECT_TRUE(Application().Terminated());
    EXPECT_FALSE(QFile::exists(WorkFile("tsl.cfg")));
}

// Closing the game window ends the program and must not lose a new champion.
TEST_F(MainMenuTest, ClosingTheGameWindowEndsTheProgramAndSavesAChangedTable) {
    StartProgram();
    StartGame(0);
    EnterChampion(Form1->Champions, 1, 42, "Ann", Form2->RecordsChanged);
    Form2->close(); // the close box
    Pump();
    EXPECT_TRUE(Application().Terminated());
    EXPECT_FALSE(Form2->Visible());
    const QByteArray saved = ReadFile(WorkFile("tsl.cfg"));
    const TChampionsImage expected = FormatChampions(Form1->Champions);
    EXPECT_EQ(saved, QByteArray(reinterpret_cast<const char*>(expected.data()),
                                static_cast<int>(expected.size())));
}

// A save that fails must keep the game on screen so the champion is not lost; the next
// close must try again.
TEST_F(MainMenuTest, AFailedSaveKeepsBothWindowsAndTheNextCloseSaves) {
    StartProgram();
    StartGame(1);
    ResetChampions(Form1->Champions, Form2->RecordsChanged);
    // A directory in the file's place makes the save fail.
    ASSERT_TRUE(QDir(WorkDir.path()).mkdir("tsl.cfg"));
    QString message;
    Answers->Add(AcceptErrorBox(&message));
    Form2->close();
    Pump();
    EXPECT_EQ(message, QStringLiteral("File access denied."));
    EXPECT_FALSE(Application().Terminated());
    EXPECT_TRUE(Form2->Visible());
    EXPECT_FALSE(Form1->Visible());
    EXPECT_EQ(Form2->RecordsChanged, 1);

    ASSERT_TRUE(QDir(WorkDir.path()).rmdir("tsl.cfg"));
    Form2->close();
    Pump();
    EXPECT_TRUE(Application().Terminated());
    EXPECT_EQ(ReadFile(WorkFile("tsl.cfg")).size(), 84);
}

// A damaged champions file is reported, yet the images still load and the game plays.
TEST_F(MainMenuTest, AShortChampionsFileIsReportedAndTheImagesStillLoad) {
    QFile file(WorkFile("tsl.cfg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(30, '\0'));
    file.close();
    QString message;
    Answers->Add(AcceptErrorBox(&message));
    StartProgram();
    EXPECT_EQ(message, QStringLiteral("Read beyond end of file."));
    EXPECT_TRUE(Form1->Visible());
    EXPECT_FALSE(Form1->MenuImage(8).Empty());
    for (int category = 1; category <= 3; ++category)
        EXPECT_EQ(Form1->Champions[category], DefaultChampion());
}

// A missing image stops the loading at that image, with the platform's message, and the
// later images stay empty.
TEST_F(MainMenuTest, AMissingImageIsReportedAndTheImagesAfterItAreNotLoaded) {
    ASSERT_TRUE(QFile::remove(WorkFile("checked.bmp")));
    QString message;
    Answers->Add(AcceptErrorBox(&message));
    StartProgram();
    EXPECT_EQ(message, QStringLiteral("Cannot open file checked.bmp."));
    EXPECT_TRUE(Form1->Visible());
    EXPECT_FALSE(Form1->CellImages[ciDown].Empty());
    EXPECT_TRUE(Form1->CellImages[ciChecked].Empty());
    EXPECT_TRUE(Form1->CellImages[ciEmpty].Empty());
    EXPECT_TRUE(Form1->MenuImages[0][0].Empty());
}

// Without its pictures the sector menu still shows its sectors, and a press shows which.
TEST_F(MainMenuTest, MissingMenuPicturesAreDrawnAsStandInsOfTheSectors) {
    ASSERT_TRUE(QFile::remove(WorkFile("menu1_0.bmp")));
    Answers->Add(AcceptErrorBox(nullptr));
    StartProgram();
    ASSERT_TRUE(Form1->MenuImages[0][0].Empty());
    const QImage idle = Form1->MenuImage(0).Image();
    ASSERT_EQ(idle.size(), QSize(69, 69));
    for (int k = 1; k <= 8; ++k) {
        const QImage pressed = Form1->MenuImage(k).Image();
        ASSERT_EQ(pressed.size(), QSize(69, 69)) << k;
        // Every changed pixel lies in sector k, and most of the sector changed.
        int changed = 0;
        int inSector = 0;
        for (int y = 0; y < 69; ++y)
            for (int x = 0; x < 69; ++x) {
                const bool differs = pressed.pixel(x, y) != idle.pixel(x, y);
                if (SectorAt(x, y, 69, 69) == k) {
                    ++inSector;
                    changed += differs;
                } else {
                    EXPECT_FALSE(differs) << "sector " << k << " at " << x << "," << y;
                }
            }
        EXPECT_GT(changed, inSector * 3 / 4) << k;
    }
}
