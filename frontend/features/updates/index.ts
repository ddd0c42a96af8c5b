export { UpdateDialog } from "./components/UpdateDialog";
