import "./app/styles.css";
import { App } from "./app/App";
import { captureInvitationAtLoad } from "./app/lib/capture-invitation";
import { keepSharedPagesOutOfSearch } from "./app/lib/shared-page-robots";
import { mountPage } from "./app/mount-page";

keepSharedPagesOutOfSearch();
captureInvitationAtLoad();
mountPage("root", <App />);
