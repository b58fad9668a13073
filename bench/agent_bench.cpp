// One agent edit end to end on loopback: a JSON-RPC "tools/call" of zek_apply_op (a drawPixels
// of 16 pixels) over HTTP to the MCP server, through the relay to an editor thread that runs
// the agent router, and back. Printed beside the start and end of one process (/bin/true),
// the cheapest thing a per-edit command-line tool would cost.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include "bridge/wire.hpp"
#include "core/util/json.hpp"
#include "support/agent_rig.hpp"
#include "support/http_client.hpp"

extern char** environ;

namespace zek {
namespace {

std::string applyOpRequest(const std::string& layerId) {
  nlohmann::json pixels = nlohmann::json::array();
  for (int i = 0; i < 16; ++i) pixels.push_back({{"x", i}, {"y", i % 4}, {"color", "#ff0000"}});
  nlohmann::json call{
      {"jsonrpc", "2.0"},
      {"id", 1},
      {"method", "tools/call"},
      {"params",
       {{"name", "zek_apply_op"},
        {"arguments",
         {{"op", {{"op", "drawPixels"}, {"layerId", layerId}, {"pixels", pixels}}}}}}}};
  return call.dump();
}

void BM_AgentApplyOp(benchmark::State& state) {
  testing::AgentRig rig;
  testing::HttpClient client(rig.port());
  const std::string body = applyOpRequest(rig.layerId());
  for (auto _ : state) {
    auto reply = client.post(body);
    if (reply.status != 200 || reply.body.find("isError") != std::string::npos) {
      state.SkipWithError("the edit failed");
      break;
    }
    benchmark::DoNotOptimize(reply.body);
  }
}
BENCHMARK(BM_AgentApplyOp)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// The host's reading of an agent's body (parse_agent_json): 8 MiB of listed pixels, and a
// 20 MB name; beside them nlohmann's own reader on the same text (into values in the order
// read, without the host's sorting), for scale.
std::string agentBody(int which) {
  if (which == 1) return R"({"op":"renameLayer","name":")" + std::string(20'000'000, 'n') + "\"}";
  std::string pixels;
  for (int i = 0; pixels.size() < 8u << 20; ++i) {
    pixels += (i ? "," : "") + std::string(R"({"x":)") + std::to_string(i % 200) + R"(,"y":)" +
              std::to_string((i / 200) % 200) + R"(,"color":"#ff0000"})";
  }
  return R"({"op":"drawPixels","layerId":"layer-1","pixels":[)" + pixels + "]}";
}

void BM_ParseAgentJson(benchmark::State& state) {
  const std::string body = agentBody(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(parse_agent_json(body));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ParseAgentJson)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ParseJsonByNlohmann(benchmark::State& state) {
  const std::string body = agentBody(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(body));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ParseJsonByNlohmann)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ProcessStartTrue(benchmark::State& state) {
  char program[] = "/bin/true";
  char* argv[] = {program, nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start /bin/true");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
  }
}
BENCHMARK(BM_ProcessStartTrue)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
}  // namespace zek
