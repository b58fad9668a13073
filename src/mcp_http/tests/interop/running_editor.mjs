// The real editor for the interoperability scripts: started offscreen with the given home
// folder, its MCP address read from what it prints, and ended outright (a tab with unsaved
// changes would ask before closing).
import { spawn } from "node:child_process";

export async function startEditor(editorPath, home) {
  const running = {
    process: spawn(editorPath, [], {
      env: { ...process.env, HOME: home, QT_QPA_PLATFORM: "offscreen" },
      stdio: ["ignore", "pipe", "pipe"],
    }),
    output: "",
  };
  running.mcpUrl = await new Promise((resolve, reject) => {
    running.process.once("exit", (code) =>
      reject(new Error(`editor ended early with ${code}:\n${running.output}`)));
    const look = (chunk) => {
      running.output += chunk;
      const found = running.output.match(/mcp http: (http:\/\/127\.0\.0\.1:\d+\/mcp)/);
      if (found) resolve(found[1]);
    };
    running.process.stdout.on("data", look);
    running.process.stderr.on("data", look);
  });
  return running;
}

export async function stopEditor(running) {
  const ended = new Promise((resolve) => running.process.once("exit", resolve));
  running.process.kill("SIGKILL");
  await ended;
}
