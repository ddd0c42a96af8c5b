import "@testing-library/jest-dom/vitest";
import { cleanup, configure } from "@testing-library/react";
import { afterEach } from "vitest";

afterEach(cleanup);

// Waits on the page's state get time for a machine busy with the other test files too.
configure({ asyncUtilTimeout: 5_000 });
