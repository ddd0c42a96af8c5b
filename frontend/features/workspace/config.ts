import { atStandIns } from "../../shared/stand-ins";
import type { TaskProvider } from "./api/integration-export";

const PRODUCTION: Record<TaskProvider, string> = {
  todoist: "https://todoist.com/oauth/authorize",
  ticktick: "https://ticktick.com/oauth/authorize",
  clickup: "https://app.clickup.com/api",
  linear: "https://linear.app/oauth/authorize",
};

const override = (atStandIns(import.meta.env.VITE_INTEGRATION_AUTHORIZE_ORIGIN) ?? "")
  .trim()
  .replace(/\/+$/, "");

/** Where each task manager asks the user to authorise the app. */
export const INTEGRATION_AUTHORIZE_URLS: Record<TaskProvider, string> = override
  ? {
      todoist: `${override}/todoist/authorize`,
      ticktick: `${override}/ticktick/authorize`,
      clickup: `${override}/clickup/authorize`,
      linear: `${override}/linear/authorize`,
    }
  : PRODUCTION;
