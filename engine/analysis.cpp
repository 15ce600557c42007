#include "engine/analysis.h"

#include "engine/pipe.h"
#include "engine/ucci.h"

namespace engine {

Analysis::Analysis(QObject* parent) : QObject(parent) {}

Analysis::~Analysis() { Stop(); }

void Analysis::Start(const QString& program, const QStringList& arguments, std::vector<Job> jobs,
                     int nodes) {
    Stop();
    jobs_ = std::move(jobs);
    next_ = 0;
    nodes_ = nodes;
    ready_ = searching_ = false;
    pipe_ = new LinePipe(this);
    connect(pipe_, &LinePipe::lineArrived, this, &Analysis::ReadLines);
    connect(pipe_, &LinePipe::ended, this, [this] {
        ReadLines();
        // An engine that ends on its own (a crash) leaves the rest unscored.
        if (pipe_ && !pipe_->Running()) End();
    });
    pipe_->Open(program, arguments);
    pipe_->WriteLine("ucci");
}

bool Analysis::Running() const { return pipe_ && pipe_->Running(); }

void Analysis::Stop() {
    if (!pipe_) return;
    LinePipe* pipe = pipe_;
    pipe_ = nullptr;
    pipe->disconnect(this);
    if (pipe->Running()) {
        if (searching_) pipe->WriteLine("stop");
        pipe->WriteLine("quit");
        pipe->Close();
    }
    searching_ = false;
    pipe->deleteLater();
}

void Analysis::End() {
    Stop();
    emit finished();
}

void Analysis::ReadLines() {
    while (pipe_) {
        const std::optional<std::string> line = pipe_->ReadLine();
        if (!line) return;
        if (!ready_) {
            if (*line == "ucciok") {
                ready_ = true;
                SendNext();
            }
        } else if (searching_ && line->starts_with("info ") &&
                   line->find(" score ") != std::string::npos) {
            lastInfo_ = *line;
        } else if (searching_ && (IsBestMoveLine(*line) || line->starts_with("nobestmove"))) {
            searching_ = false;
            const int index = jobs_[next_ - 1].index;
            emit answered(index, QString::fromStdString(lastInfo_), QString::fromStdString(*line));
            SendNext();
        }
    }
}

void Analysis::SendNext() {
    if (!pipe_) return;
    if (next_ >= jobs_.size()) {
        End();
        return;
    }
    lastInfo_.clear();
    pipe_->WriteLine(jobs_[next_++].positionLine);
    pipe_->WriteLine(SearchLine(nodes_, false));
    searching_ = true;
}

}  // namespace engine
