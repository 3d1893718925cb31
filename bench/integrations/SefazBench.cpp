// Reading the taxpayer registry's answers as an outside peer may send them:
// decoding names full of "&" without ";", and answers nested deeper and
// deeper. Both must grow linearly with the answer (the complexity line).
// Needs no database.

#include "integrations/SefazConsulta.h"
#include "platform/core/Exceptions.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_HTMLDecodeAmpersands(benchmark::State& state) {
    const std::string texto(static_cast<size_t>(state.range(0)), '&');
    for (auto _ : state) benchmark::DoNotOptimize(sefaz::HTMLDecode(texto));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_HTMLDecodeAmpersands)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity(benchmark::oN);

// An answer whose registration lies under N nested elements: refused past the
// nesting an answer can have, after one walk of the document.
void BM_LeRetornoNested(benchmark::State& state) {
    const auto niveis = static_cast<size_t>(state.range(0));
    std::string xml = "<retConsCad><infCons><cStat>111</cStat>";
    for (size_t i = 0; i < niveis; ++i) xml += "<a>";
    xml += "<infCad><cSit>1</cSit></infCad>";
    for (size_t i = 0; i < niveis; ++i) xml += "</a>";
    xml += "</infCons></retConsCad>";
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(sefaz::LeRetorno(xml));
        } catch (const platform::Exception&) {
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LeRetornoNested)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
