/*
 * Times four things for a fully populated TVodav19: writing it to JSON text, reading that text
 * back, doing both in turn, and a scan that only passes over the text. A fifth benchmark reads a
 * default record. fullRecord sets every member listed by TVodav19::Fields() according to its type.
 * Each benchmark builds its input once, before the timed loop, and hands each result to
 * DoNotOptimize so the work is kept.
 */
#include "model/Json.h"
#include "model/JsonScanner.h"
#include "model/uClassVodav19.h"

#include <benchmark/benchmark.h>
#include <type_traits>

namespace {

// A case record with every field set, texts holding the accents, solidi and line breaks that a
// real one carries.
TVodav19 fullRecord()
{
    TVodav19 record;
    int index = 0;
    // index counts the fields in table order and goes into each text, so no two text fields hold
    // the same string.
    for (const TField<TVodav19>& field : TVodav19::Fields()) {
        std::visit(
            [&](auto member) {
                using V = std::remove_cvref_t<decltype(record.*member)>;
                // Any member type other than qint32, bool and QString falls to the last branch and
                // must accept a TDateTime, or this lambda fails to compile.
                if constexpr (std::is_same_v<V, qint32>)
                    record.*member = 123456;
                else if constexpr (std::is_same_v<V, bool>)
                    record.*member = true;
                else if constexpr (std::is_same_v<V, QString>)
                    record.*member =
                        QStringLiteral("Observação %1: paciente em 15/06/2020,\nsem alteração")
                            .arg(index);
                else
                    record.*member = TDateTime(QDate(2020, 6, 15), QTime(14, 3, 27, 123));
            },
            field.member);
        ++index;
    }
    return record;
}

void BM_WriteFullRecord(benchmark::State& state)
{
    const TVodav19 record = fullRecord();
    for (auto _ : state)
        benchmark::DoNotOptimize(TJson::ObjectToJsonString(record));
}

void BM_ReadFullRecord(benchmark::State& state)
{
    const QString text = TJson::ObjectToJsonString(fullRecord());
    // The counter is the text's length in QString UTF-16 code units, not the size of an encoded
    // byte stream.
    state.counters["bytes"] = double(text.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(TJson::JsonToObject<TVodav19>(text));
}

void BM_WriteAndReadFullRecord(benchmark::State& state)
{
    const TVodav19 record = fullRecord();
    for (auto _ : state)
        benchmark::DoNotOptimize(TJson::JsonToObject<TVodav19>(TJson::ObjectToJsonString(record)));
}

// The floor under the reader: the document checked and passed over, no record built.
void BM_ParseOnlyFullRecord(benchmark::State& state)
{
    const QString text = TJson::ObjectToJsonString(fullRecord());
    for (auto _ : state) {
        // A new scanner is made on each iteration, so every pass starts at the beginning of the
        // text.
        JsonDetail::Scanner scanner(text);
        benchmark::DoNotOptimize(scanner.skipValue());
    }
}

} // namespace

BENCHMARK(BM_ParseOnlyFullRecord);
BENCHMARK(BM_WriteFullRecord);
BENCHMARK(BM_ReadFullRecord);
BENCHMARK(BM_WriteAndReadFullRecord);

void BM_ReadNewRecord(benchmark::State& state)
{
    // A default-constructed record gives the smallest text, to set against the full one.
    const QString text = TJson::ObjectToJsonString(TVodav19());
    state.counters["bytes"] = double(text.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(TJson::JsonToObject<TVodav19>(text));
}
BENCHMARK(BM_ReadNewRecord);
BENCHMARK_MAIN();
