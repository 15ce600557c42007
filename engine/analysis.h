#pragma once
// A second engine process that scores positions one after another for a game review, apart
// from the game's own engine session. It never waits: the engine's lines arrive as the pipe's
// signals, and each finished search is reported as a signal.
#include <QObject>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace engine {

class LinePipe;

class Analysis : public QObject {
    Q_OBJECT
  public:
    // One position to score: its "position ..." line and the caller's number for it.
    struct Job {
        int index = 0;
        std::string positionLine;
    };

    explicit Analysis(QObject* parent = nullptr);
    // Stops the engine as Stop does.
    ~Analysis() override;

    // Starts the program, sends "ucci" and, once "ucciok" came, searches each job in turn with
    // "go nodes N". A program that cannot start ends at once with finished().
    void Start(const QString& program, const QStringList& arguments, std::vector<Job> jobs,
               int nodes);
    // The node budget of the searches not yet begun.
    void SetNodes(int nodes) { nodes_ = nodes; }
    // Ends the engine: "stop" while it searches, then "quit", and the pipe closed. No signal
    // follows. Does nothing when no engine runs.
    void Stop();
    bool Running() const;

  signals:
    // A search ended: the last "info" line that carried a score ("" when none did) and the
    // "bestmove" or "nobestmove" line.
    void answered(int index, const QString& lastInfo, const QString& bestMove);
    // Every job is answered, or the engine ended early.
    void finished();

  private:
    void ReadLines();
    void SendNext();
    void End();

    LinePipe* pipe_ = nullptr;
    std::vector<Job> jobs_;
    std::size_t next_ = 0;
    int nodes_ = 0;
    bool ready_ = false;      // "ucciok" came
    bool searching_ = false;  // a "go" is unanswered
    std::string lastInfo_;
};

}  // namespace engine
