// Qt's own texts that a user meets in the windows come in Japanese once start-up has loaded
// the toolkit's translation.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTranslator>
#include <memory>

#include "ToolkitTexts.h"

namespace {

class ToolkitTexts : public ::testing::Test {
  protected:
    void SetUp() override {
        m_Translator = InstallToolkitTexts();
        ASSERT_NE(m_Translator, nullptr) << "Qt's Japanese translation (qtbase_ja) is missing";
    }

    void TearDown() override {
        // Other suites in this binary see the untranslated toolkit.
        QCoreApplication::removeTranslator(m_Translator);
        delete m_Translator;
    }

    QTranslator* m_Translator = nullptr;
};

QStringList ActionTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator()) {
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
        }
    }
    return texts;
}

TEST_F(ToolkitTexts, EditContextMenuIsJapanese) {
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    const QStringList texts = ActionTexts(*menu);
    EXPECT_TRUE(texts.contains(QStringLiteral("元に戻す(&U)"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("貼り付け(&P)"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Select All")));
}

TEST_F(ToolkitTexts, YesAndNoButtonsAreJapanese) {
    // The box at close when the settings file cannot be written asks Yes or No.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("題"), QStringLiteral("本文"),
                    QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
}

}  // namespace
