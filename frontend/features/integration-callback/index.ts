export { IntegrationCallbackPage } from "./components/IntegrationCallbackPage";
