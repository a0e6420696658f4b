/*
 * Runs a seed's tower proof on a worker thread and publishes its outcome through atomics. The
 * constructor starts Prove, which tests generated candidates until one is offered, the attempts
 * end or Stop is set. Now is written last on each path, so a final state means the worker has
 * finished with Result.
 */
#include "TowerProving.h"

#include "Core/Log.h"

#include <chrono>

TowerProving::TowerProving(uint64_t seed, ProvenTowerCache cache, TowerProofRules rules)
    : Seed(seed), Worker([this, cache = std::move(cache), rules = std::move(rules)]() mutable {
          Prove(std::move(cache), std::move(rules));
      })
{
}

TowerProving::~TowerProving()
{
    // Without this, join would wait for the whole proof to run out.
    Cancel();
    Worker.join();
}

void TowerProving::Prove(ProvenTowerCache cache, TowerProofRules rules)
{
    const auto& log = Vantor::Log::GetClientLogger();
    const auto started = std::chrono::steady_clock::now();
    rules.Cancel = &Stop;
    rules.Progress = [this](float done) { Done = done; };

    TowerProof proof;
    const TowerGate proven = ProvenTowers(rules, &proof);
    const std::optional<GeneratedTower> tower =
        GenerateTower(Seed, {}, [&](const GeneratedTower& candidate) {
            Candidate = candidate.Candidate;
            Done = 0.0f;
            const TowerGateAnswer answer = proven(candidate);
            // Leaves before the count, so a candidate cut off here is not in PassedOver; two
            // failures and then an offer give 2.
            if (answer.StopTrying)
                return answer;
            log->trace("{0}, candidate {1}: {2} ({3})", candidate.Tower.Name, candidate.Candidate,
                       answer.Offer ? "proven" : "not proven", proof.Verdict);
            PassedOver += answer.Offer ? 0 : 1;
            return answer;
        });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Tested before the tower, so a late cancel discards even a proven one, uncached.
    if (Stop) {
        log->trace("Proving {0} was cancelled after {1:.1f} s", TowerName(Seed), seconds);
        Now = ProvingState::Cancelled;
        return;
    }
    if (!tower) {
        log->warn("No candidate of {0} could be proven climbable ({1:.0f} s)", TowerName(Seed), seconds);
        Now = ProvingState::Unproven;
        return;
    }

    ProvenTower result{*tower, {}};
    for (const Vantor::InputState& step : proof.Demo)
        result.Climb.AddStep(step);
    // Must precede the move below, which empties result.
    cache.Keep(result);
    log->trace("{0} is proven climbable in {1:.1f} s", tower->Tower.Name, seconds);
    Result = std::move(result);
    Now = ProvingState::Proven;
}
