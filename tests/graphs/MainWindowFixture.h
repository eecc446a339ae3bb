// The real main window over a settings file in a fresh folder, holding the given warrants,
// with every message box answered Ok and its text kept, for the tests of the windows the main
// window opens (graphs, price tables).
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "MessageBox.h"
#include "ProfileFile.h"
#include "SimulatorDlg.h"

class MainWindowFixture : public ::testing::Test {
  protected:
    void OpenWith(const std::vector<CWarrant>& warrants) {
        ASSERT_TRUE(m_Dir.isValid());
        SetProfileFilePath(m_Dir.filePath("poterima.ini").toStdString());
        SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            m_Messages << request.text;
            return QMessageBox::Ok;
        });
        m_Main = std::make_unique<CSimulatorDlg>();
        m_Main->Create();
        m_Main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_Main.get()));
        for (const CWarrant& warrant : warrants) {
            m_Main->m_Book.InsertAt(m_Main->m_Book.m_nWarrant, warrant);
        }
        m_Main->FillList();
    }

    void TearDown() override {
        m_Main.reset();
        SetMessageBoxHandler({});
    }

    QTemporaryDir m_Dir;
    QStringList m_Messages;
    std::unique_ptr<CSimulatorDlg> m_Main;
};
