// A private PulseAudio server (scripts/pulse-rig.sh) for desktop tests that capture audio:
// the sink "speakers" is the default output, and the default source "virtual_mic" hears
// whatever plays into the sink "mic_feed".
import { execFileSync, spawn, type ChildProcess } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { join, resolve } from "node:path";

const script = resolve("scripts/pulse-rig.sh");

export class PulseRig {
  // Under /tmp: the server's socket path must stay short.
  readonly dir = mkdtempSync("/tmp/murvel-e2e-pulse-");
  readonly server = `unix:${this.dir}/native`;
  private readonly players: ChildProcess[] = [];

  start(): void {
    execFileSync(script, ["start", this.dir], { env: this.env(), stdio: "ignore" });
  }

  // What the app and the tools need to reach this server. Parallel servers would all claim
  // one name on a session bus, so none is used.
  env(): NodeJS.ProcessEnv {
    const env: NodeJS.ProcessEnv = { ...process.env, PULSE_SERVER: this.server };
    delete env.DBUS_SESSION_BUS_ADDRESS;
    return env;
  }

  // A 48 kHz stereo tone made with sox.
  tone(frequency: number, seconds: number): string {
    const file = join(this.dir, `tone-${frequency}.wav`);
    execFileSync("sox", [
      "-n",
      "-r",
      "48000",
      "-c",
      "2",
      "-b",
      "16",
      file,
      "synth",
      String(seconds),
      "sine",
      String(frequency),
      "vol",
      "0.5",
    ]);
    return file;
  }

  play(file: string, sink: string): void {
    this.players.push(
      spawn("paplay", [`--device=${sink}`, file], { env: this.env(), stdio: "ignore" }),
    );
  }

  stop(): void {
    for (const player of this.players) player.kill();
    execFileSync(script, ["stop", this.dir], { env: this.env(), stdio: "ignore" });
    rmSync(this.dir, { recursive: true, force: true });
  }
}
