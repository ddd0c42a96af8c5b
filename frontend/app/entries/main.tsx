import "../styles.css";
import { App } from "../App";
import { captureInvitationAtLoad } from "../../features/auth";
import { keepSharedPagesOutOfSearch } from "../../shared/lib/shared-page-robots";
import { mountPage } from "../mount-page";

keepSharedPagesOutOfSearch();
captureInvitationAtLoad();
mountPage("root", <App />);
