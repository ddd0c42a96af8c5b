export { ProcessingPlaceholder } from "./components/ProcessingPlaceholder";
