import { App } from "./app/App";
import { keepSharedPagesOutOfSearch } from "./app/lib/shared-page-robots";
import { mountPage } from "./app/mount-page";

keepSharedPagesOutOfSearch();
mountPage("root", <App />);
