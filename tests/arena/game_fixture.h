#pragma once
// A game on a real main window (offscreen) against the scripted engine, with the user center,
// the message boxes and the sounds replaced by recorders.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QThread>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/common.h"
#include "app/settings.h"
#include "arena/attach.h"
#include "arena/game.h"
#include "arena/roster.h"
#include "board/main_window.h"
#include "board/sounds.h"
#include "engine/session.h"
#include "position/vocabulary.h"
#include "tests/arena/arena_window_fixture.h"
#include "usercenter/request.h"
#include "usercenter/session.h"

class GameFixture : public ArenaWindowFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        app::ResetSettings();
        app::Settings().Animation = false;
        usercenter::ResetSession();
        usercenter::Session().LoginUserName = "tester";
        arena::ResetGame();
        OpenWindow();
        app::SetMessageSinkForTest([this](const app::MessageRecord& m) {
            messages.push_back(m.text.toStdString());
            kinds.push_back(m.kind);
            if (m.checkBox && tickCheckBox) m.checkBox->setChecked(true);
            if (answers.empty()) return QMessageBox::Yes;
            const QMessageBox::StandardButton a = answers.front();
            answers.pop_front();
            return a;
        });
        usercenter::SetRequestHandlerForTest([this](const std::string& command) {
            commands.push_back(command);
            usercenter::SessionState& s = usercenter::Session();
            if (!replies.empty()) {
                s.LoginStatus = replies.front().first;
                s.LoginReply = replies.front().second;
                replies.pop_front();
                return;
            }
            s.LoginStatus = usercenter::StatusDone;
            const std::string name = command.substr(0, command.find('&'));
            s.LoginReply = name == "newgame"    ? std::to_string(netWins)
                           : name == "gameover" ? "0|0|1250|0"
                           : name == "retract"  ? "0|50"
                                                : "";
        });
        board::SetSoundObserverForTest(
            [this](std::string_view name) { sounds.emplace_back(name); });
    }

    void TearDown() override {
        engine::StopEngine();
        app::SetMessageSinkForTest({});
        usercenter::SetRequestHandlerForTest({});
        board::SetSoundObserverForTest({});
        CloseWindow();
    }

    // Starts the scripted engine: the handshake, then the given blocks ("@go ..." answers).
    void StartEngine(const std::string& blocks) {
        const QString script = dir_.filePath("script.txt");
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("@ucci\nucciok\n" + blocks).c_str());
        file.close();
        ASSERT_TRUE(engine::StartEngine(SCRIPTED_ENGINE, {script, dir_.filePath("engine.log")}));
    }
    // Every line the engine received so far.
    std::vector<std::string> EngineLog() const {
        QFile file(dir_.filePath("engine.log"));
        std::vector<std::string> lines;
        if (!file.open(QIODevice::ReadOnly)) return lines;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.isEmpty()) lines.push_back(line.toStdString());
        }
        return lines;
    }

    // Waits (events processed) until the engine has logged at least count lines.
    std::vector<std::string> EngineLogOf(size_t count) const {
        QElapsedTimer clock;
        clock.start();
        std::vector<std::string> lines = EngineLog();
        while (lines.size() < count && clock.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
            lines = EngineLog();
        }
        return lines;
    }

    // A new game against the frontier opponent of the given standing, so the colour is fixed:
    // even counts give the player Red.
    void NewGameAt(int wins) {
        netWins = wins;
        arena::Game().CurrentOpponent = static_cast<int16_t>(wins / 2);
        arena::NewGame();
    }
    static int MoveCount() { return arena::Game().CurrentPosition.MoveCount; }
    bool Sounded(const std::string& name) const {
        return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
    }

    int netWins = 0;
    bool tickCheckBox = false;
    std::deque<QMessageBox::StandardButton> answers;
    std::vector<std::string> commands;
    std::deque<std::pair<int16_t, std::string>> replies;
    std::vector<std::string> sounds;
    std::vector<QMessageBox::Icon> kinds;  // of the boxes in messages

  private:
    QTemporaryDir dir_;
};
