// Desktop test files run side by side, one per worker. Each file gets what would clash
// between them: its own X server and a port of its own for its stand-ins. Apps started
// through the harness inherit this environment (Profile.env), so a file needs nothing
// special as long as it takes the stand-ins' port from FAKES_PORT (startFakes(FAKES_PORT))
// and its X display, profile and ports from the harness; never a fixed port or /tmp path.
import { afterAll } from "vitest";
import { startDisplay } from "./display";
import { freePort } from "./webdriver";

const port = await freePort();
process.env.FAKES_PORT = String(port);
// The test build of the app tells its pages where these stand-ins are.
process.env.MURVEL_TEST_STAND_INS = `127.0.0.1:${port}`;

const display = await startDisplay("1600x1000");
process.env.DISPLAY = display.name;
afterAll(() => display.stop());
