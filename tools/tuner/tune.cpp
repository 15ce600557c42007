// Texel tuning: fits the evaluation weights so that a logistic function of the static score
// predicts the results of the games the positions came from.
// usage: tuner_tune POSITIONS [--iterations N] [--l2 L] [--squares 1] [--blend B]
// Prints the fitted weights as the initializer of the engine's EvalParams. L pulls every change
// towards zero (L times its square is added to the error), so that a few thousand noisy games
// cannot move a weight far on thin evidence. With --squares 1 the piece-square corrections are
// fitted too and printed as a table. A line may carry a third field, another engine's search
// score for Red; --blend B then labels it with B parts of that score's prediction and 1 - B of
// the result.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "vestra/evaluate.h"
#include "vestra/searchboard.h"

namespace {

using namespace vestra;

// Field names in EvalParams order, one per Weight.
constexpr const char* kNames[] = {
    "material[king]", "material[advisor]", "material[bishop]", "material[horse]",
    "material[rook]", "material[cannon]", "material[pawn]", "rookMobility", "knightMobility",
    "knightNearPalace", "knightTrapped", "cannonMobility", "hollowCannon", "centralCannon",
    "pinnedHorse", "bottomCannon", "bottomCannonOnKing", "rookOpenFile", "rookHalfOpenFile",
    "crossedPawnPerMissingAdvisor", "missingAdvisor", "missingBishop", "palaceIntruder",
    "kingDanger", "flank", "threatByPawn", "threatByMinor", "threatByRook"};
static_assert(std::size(kNames) * 2 == kEvalParamCount);

constexpr int kProbe = 32;  // step that shows a weight's effect through the phase blend
// The square corrections, middlegame then endgame, follow the weights in the parameter vector.
constexpr int kSquareParams = 2 * 7 * 10 * 5;
constexpr int kParamCount = kEvalParamCount + kSquareParams;

int SquareParam(int stage, int kind, int rank, int file) {
    return kEvalParamCount + ((stage * 7 + kind) * 10 + rank) * 5 + std::min(file, 8 - file);
}

// A piece-square correction moves Red's score by the count of Red's pieces of that kind on that
// square less Black's on the mirrored one, blended by phase like every other term.
void AddSquareFeatures(const position::Board& b, int phase,
                       std::vector<std::pair<int, double>>& features) {
    std::vector<double> counts(kSquareParams, 0.0);
    const double share[2] = {static_cast<double>(phase) / kMaxPhase,
                             static_cast<double>(kMaxPhase - phase) / kMaxPhase};
    for (int sq = 0; sq < 256; ++sq) {
        const int pc = b.squares[sq];
        if (pc == 0) continue;
        const bool red = position::SideOf(pc) == position::kRed;
        const int rank = red ? 12 - (sq >> 4) : (sq >> 4) - 3;
        for (int stage = 0; stage < 2; ++stage)
            counts[SquareParam(stage, position::PieceTypeOf(pc), rank, (sq & 15) - 3) -
                   kEvalParamCount] += (red ? 1 : -1) * share[stage];
    }
    for (int i = 0; i < kSquareParams; ++i)
        if (counts[i] != 0) features.push_back({kEvalParamCount + i, counts[i]});
}

struct Sample {
    double result;  // for Red; blended with the engine score's prediction when asked
    double engineScore = std::nan("");  // another engine's search score for Red, if given
    double base;    // Red's score with the starting weights
    std::vector<std::pair<int, double>> features;  // score change per unit of a weight
};

int* Params() { return reinterpret_cast<int*>(&MutableEvalParams()); }

int RedScore(SearchBoard& board) {
    const int s = Evaluate(board);
    return board.Side() == position::kRed ? s : -s;
}

double Sigmoid(double score, double k) { return 1.0 / (1.0 + std::pow(10.0, -k * score / 400.0)); }

double Error(const std::vector<Sample>& samples, const std::vector<double>& shift, double k,
             bool testSet) {
    double sum = 0;
    int n = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if ((i % 10 == 0) != testSet) continue;
        double e = samples[i].base;
        for (auto [p, f] : samples[i].features) e += f * shift[p];
        const double d = samples[i].result - Sigmoid(e, k);
        sum += d * d;
        ++n;
    }
    return n ? sum / n : 0;
}

// The logistic scale in 0.2 .. 3 that gives the least error.
template <typename ErrorOf>
double BestScale(ErrorOf error) {
    double scale = 1.0, best = 1e9;
    for (double t = 0.2; t <= 3.0; t += 0.02)
        if (const double e = error(t); e < best) best = e, scale = t;
    return scale;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tuner_tune POSITIONS [--iterations N] [--l2 L] [--squares 1] [--blend B]\n");
        return 2;
    }
    int iterations = 3000;
    double l2 = 0;
    bool squares = false;
    double blend = 0;  // share of the engine score in each label
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--iterations") iterations = std::atoi(argv[i + 1]);
        if (std::string(argv[i]) == "--l2") l2 = std::atof(argv[i + 1]);
        if (std::string(argv[i]) == "--squares") squares = std::atoi(argv[i + 1]) != 0;
        if (std::string(argv[i]) == "--blend") blend = std::atof(argv[i + 1]);
    }

    std::vector<Sample> samples;
    std::ifstream in(argv[1]);
    std::string line;
    SearchBoard board;
    int* params = Params();
    while (std::getline(in, line)) {
        const std::size_t semi = line.find(';');
        if (semi == std::string::npos || !board.SetFen(line.substr(0, semi))) continue;
        Sample s;
        s.result = std::atof(line.c_str() + semi + 1);
        // An optional third field is another engine's search score for Red.
        if (const std::size_t second = line.find(';', semi + 1); second != std::string::npos)
            s.engineScore = std::atof(line.c_str() + second + 1);
        s.base = RedScore(board);
        for (int p = 2; p < kEvalParamCount; ++p) {  // the king's material is no weight
            params[p] += kProbe;
            const int changed = RedScore(board);
            params[p] -= kProbe;
            if (changed != s.base) s.features.push_back({p, (changed - s.base) / kProbe});
        }
        if (squares) {
            EvalTrace trace;
            Evaluate(board, &trace);
            AddSquareFeatures(board.Board(), trace.phase, s.features);
        }
        samples.push_back(std::move(s));
    }
    std::fprintf(stderr, "%zu positions\n", samples.size());
    if (samples.empty()) return 1;

    if (blend > 0) {
        // The engine's scores speak another scale: fit theirs to the results first, then
        // label each position with a mix of its result and the score's prediction.
        const double ks = BestScale([&](double t) {
            double e = 0;
            for (const Sample& s : samples)
                if (!std::isnan(s.engineScore)) e += std::pow(s.result - Sigmoid(s.engineScore, t), 2);
            return e;
        });
        for (Sample& s : samples)
            if (!std::isnan(s.engineScore))
                s.result = (1 - blend) * s.result + blend * Sigmoid(s.engineScore, ks);
        std::fprintf(stderr, "engine scores: K %.2f\n", ks);
    }

    std::vector<double> shift(kParamCount, 0.0);
    // The scale that best maps today's scores to results.
    const double k = BestScale([&](double t) { return Error(samples, shift, t, false); });
    const double bestError = Error(samples, shift, k, false);
    std::fprintf(stderr, "K %.2f, error %.6f (held out %.6f)\n", k, bestError,
                 Error(samples, shift, k, true));

    // Adam on the training nine tenths.
    std::vector<double> m(kParamCount, 0), v(kParamCount, 0), grad(kParamCount);
    const double rate = 0.5, b1 = 0.9, b2 = 0.999;
    for (int it = 1; it <= iterations; ++it) {
        std::fill(grad.begin(), grad.end(), 0.0);
        int n = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (i % 10 == 0) continue;
            double e = samples[i].base;
            for (auto [p, f] : samples[i].features) e += f * shift[p];
            const double s = Sigmoid(e, k);
            const double g = -2 * (samples[i].result - s) * s * (1 - s) * k * std::log(10.0) / 400;
            for (auto [p, f] : samples[i].features) grad[p] += g * f;
            ++n;
        }
        for (int p = 0; p < kParamCount; ++p) {
            const double gp = grad[p] / n + 2 * l2 * shift[p];
            m[p] = b1 * m[p] + (1 - b1) * gp;
            v[p] = b2 * v[p] + (1 - b2) * gp * gp;
            const double mh = m[p] / (1 - std::pow(b1, it)), vh = v[p] / (1 - std::pow(b2, it));
            shift[p] -= rate * mh / (std::sqrt(vh) + 1e-9);
        }
        if (it % 500 == 0)
            std::fprintf(stderr, "iteration %d: error %.6f (held out %.6f)\n", it,
                         Error(samples, shift, k, false), Error(samples, shift, k, true));
    }

    // The rounded weights, checked with the real evaluation.
    for (int p = 2; p < kEvalParamCount; ++p) params[p] += static_cast<int>(std::lround(shift[p]));
    SquareTuning& tuning = MutableSquareTuning();
    for (int stage = 0; stage < 2; ++stage)
        for (int kind = 0; kind < 7; ++kind)
            for (int rank = 0; rank < 10; ++rank)
                for (int file = 0; file < 5; ++file)
                    tuning[stage][kind][rank][file] = static_cast<short>(
                        tuning[stage][kind][rank][file] +
                        std::lround(shift[SquareParam(stage, kind, rank, file)]));
    RebuildSquareValues();
    double real = 0, realTest = 0;
    int n = 0, nTest = 0;
    in.clear();
    in.seekg(0);
    for (std::size_t i = 0; std::getline(in, line);) {
        const std::size_t semi = line.find(';');
        if (semi == std::string::npos || !board.SetFen(line.substr(0, semi))) continue;
        const double d = samples[i].result - Sigmoid(RedScore(board), k);
        (i % 10 == 0 ? realTest : real) += d * d;
        (i % 10 == 0 ? nTest : n)++;
        ++i;
    }
    std::fprintf(stderr, "rounded weights: error %.6f (held out %.6f)\n", real / std::max(n, 1),
                 realTest / std::max(nTest, 1));
    for (std::size_t w = 0; w < std::size(kNames); ++w)
        std::printf("    %s = {%d, %d},\n", kNames[w], params[2 * w], params[2 * w + 1]);
    if (squares) {
        static const char* const kKinds[7] = {"king", "advisor", "bishop", "horse",
                                              "rook", "cannon", "pawn"};
        static const char* const kStages[2] = {"middlegame", "endgame"};
        std::printf("square corrections (rank 0 = own back row; files edge .. centre):\n");
        for (int stage = 0; stage < 2; ++stage) {
            std::printf("    {{  // %s\n", kStages[stage]);
            for (int kind = 0; kind < 7; ++kind) {
                std::printf("        {{  // %s\n", kKinds[kind]);
                for (int rank = 0; rank < 10; ++rank) {
                    std::printf("            {");
                    for (int file = 0; file < 5; ++file)
                        std::printf("%d%s", tuning[stage][kind][rank][file], file < 4 ? ", " : "");
                    std::printf("},\n");
                }
                std::printf("        }},\n");
            }
            std::printf("    }},\n");
        }
    }
    return 0;
}
