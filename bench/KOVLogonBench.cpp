// The stand-in logon's time for a refused logon: a wrong password of a known
// user against an unknown user or domain. All three should cost the same,
// one SHA-512 crypt hash each, so that the time tells no caller which names
// exist.
#include <benchmark/benchmark.h>

#include "StandInAccounts.h"
#include "TemporaryStateFolder.h"
#include "windows.h"

namespace {

void refusedLogon(benchmark::State& state, LPCWSTR domain, LPCWSTR user) {
    const kovtest::TemporaryStateFolder folder;
    if (kovtest::StandInAccounts::add("CORP", "alice", "Corr3ct horse") != 0) {
        state.SkipWithError("the account could not be added");
        return;
    }
    for (auto _ : state) {
        HANDLE token = INVALID_HANDLE_VALUE;
        const BOOL accepted = LogonUserW(user, domain, u"wrong", LOGON32_LOGON_NETWORK, LOGON32_PROVIDER_DEFAULT, &token);
        benchmark::DoNotOptimize(accepted);
        if (accepted || GetLastError() != ERROR_LOGON_FAILURE) {
            state.SkipWithError("the logon was not refused as a wrong password");
            return;
        }
    }
}

BENCHMARK_CAPTURE(refusedLogon, wrong_password, u"CORP", u"alice")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(refusedLogon, unknown_user, u"CORP", u"nobody")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(refusedLogon, unknown_domain, u"ELSEWHERE", u"alice")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
