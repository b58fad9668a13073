// The real editor for the interoperability scripts: started with the given home folder
// (offscreen unless the options name another platform), its MCP address read from what it
// prints, and ended outright (stopEditor) or by a stop signal (endBySignal).
// Options: `env` (added to the environment, e.g. DISPLAY and QT_QPA_PLATFORM "xcb"),
// `descriptors` (the editor's limit of open descriptors) and `ready` (a test of the output
// so far that must also hold before the editor counts as started).
import { spawn } from "node:child_process";

export async function startEditor(editorPath, home, options = {}) {
  const env = { ...process.env, HOME: home, QT_QPA_PLATFORM: "offscreen", ...(options.env ?? {}) };
  const [command, args] = options.descriptors
    ? ["/bin/sh", ["-c", `ulimit -n ${Number(options.descriptors)} && exec "$0"`, editorPath]]
    : [editorPath, []];
  const running = {
    process: spawn(command, args, { env, stdio: ["ignore", "pipe", "pipe"] }),
    output: "",
  };
  const ready = options.ready ?? (() => true);
  running.mcpUrl = await new Promise((resolve, reject) => {
    running.process.once("exit", (code) =>
      reject(new Error(`editor ended early with ${code}:\n${running.output}`)));
    const look = (chunk) => {
      running.output += chunk;
      const found = running.output.match(/mcp http: (http:\/\/127\.0\.0\.1:\d+\/mcp)/);
      if (found && ready(running.output)) resolve(found[1]);
    };
    running.process.stdout.on("data", look);
    running.process.stderr.on("data", look);
  });
  return running;
}

export async function stopEditor(running) {
  if (running.process.exitCode !== null || running.process.signalCode !== null) return;
  const ended = new Promise((resolve) => running.process.once("exit", resolve));
  running.process.kill("SIGKILL");
  await ended;
}

// Sends the stop signal and waits up to `withinMs` for the editor to end; answers how it ended
// ({code, signal}), or null when it was still running then (it is then killed outright).
export async function endBySignal(running, signal, withinMs) {
  if (running.process.exitCode !== null || running.process.signalCode !== null) {
    return { code: running.process.exitCode, signal: running.process.signalCode };
  }
  const ended = new Promise((resolve) =>
    running.process.once("exit", (code, sig) => resolve({ code, signal: sig })));
  running.process.kill(signal);
  let timer;
  const late = new Promise((resolve) => { timer = setTimeout(() => resolve(null), withinMs); });
  const how = await Promise.race([ended, late]);
  clearTimeout(timer);
  if (!how) await stopEditor(running);
  return how;
}

// An Xvfb server of its own for the tests that drive the window: it picks a free display itself
// and writes the number to the descriptor it is given. Answers {display, env (the environment
// with DISPLAY set), stop()}.
export async function startXvfb(screen = "1280x800x24") {
  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"],
                     { stdio: ["ignore", "ignore", "pipe", "pipe"] });
  const display = await new Promise((resolve, reject) => {
    let text = "";
    xvfb.once("exit", (code) => reject(new Error(`Xvfb ended with ${code}`)));
    xvfb.stdio[3].on("data", (chunk) => {
      text += chunk;
      if (text.includes("\n")) resolve(":" + text.trim());
    });
  });
  const stop = async () => {
    if (xvfb.exitCode !== null || xvfb.signalCode !== null) return;
    const ended = new Promise((resolve) => xvfb.once("exit", resolve));
    xvfb.kill("SIGTERM");
    await ended;
  };
  return { display, env: { ...process.env, DISPLAY: display }, stop };
}
