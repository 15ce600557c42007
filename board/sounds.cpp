#include "board/sounds.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <map>
#include <string>

#include "app/settings.h"
#include "app/shell.h"

namespace board {

namespace {

struct SoundState {
    // Loaded once per name and kept: a game plays the same dozen files over and over. The
    // effects belong to the application object, so they go before the audio back end does.
    std::map<std::string, QSoundEffect*, std::less<>> effects;
    QSoundEffect* playing = nullptr;
    std::function<void(std::string_view)> observer;
    std::function<void()> beepObserver;
};

SoundState& State() {
    static SoundState state;
    return state;
}

QSoundEffect* Effect(std::string_view name) {
    SoundState& s = State();
    auto found = s.effects.find(name);
    if (found != s.effects.end()) return found->second;
    const QString path =
        app::DataFolder() + "SOUNDS/" + QString::fromUtf8(name.data(), name.size()) + ".WAV";
    if (!QFileInfo::exists(path)) return nullptr;
    if (s.effects.empty()) {
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] {
            State().effects.clear();
            State().playing = nullptr;
        });
    }
    auto* effect = new QSoundEffect(QCoreApplication::instance());
    effect->setSource(QUrl::fromLocalFile(path));
    s.effects.emplace(std::string(name), effect);
    return effect;
}

}  // namespace

void PlaySoundEffect(std::string_view name) {
    if (!app::Settings().Sounds) return;
    SoundState& s = State();
    if (s.observer) s.observer(name);
    QSoundEffect* effect = Effect(name);
    if (!effect) {
        // As the platform's sound call does for a missing file: the system's default sound.
        if (s.beepObserver) s.beepObserver();
        QApplication::beep();
        return;
    }
    if (s.playing && s.playing != effect) s.playing->stop();
    s.playing = effect;
    effect->play();
}

void StopAllSounds() {
    SoundState& s = State();
    for (auto& [name, effect] : s.effects) effect->stop();
    s.playing = nullptr;
}

void SetSoundObserverForTest(std::function<void(std::string_view)> observer) {
    State().observer = std::move(observer);
}

void SetBeepObserverForTest(std::function<void()> observer) {
    State().beepObserver = std::move(observer);
}

}  // namespace board
