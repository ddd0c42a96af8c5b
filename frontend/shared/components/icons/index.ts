export * from "./settings-icons";
export { ChatGptLogo } from "./ChatGptLogo";
export * from "./tab-icons";
