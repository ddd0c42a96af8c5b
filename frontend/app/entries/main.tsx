import "../styles.css";
import { isDesktopShell } from "@shell";
import { App } from "../App";
import { captureInvitationAtLoad } from "../../features/auth";
import { keepSharedPagesOutOfSearch } from "../../shared/lib/shared-page-robots";
import { startAtLogin } from "../login-first";
import { mountPage } from "../mount-page";

keepSharedPagesOutOfSearch();
captureInvitationAtLoad();
// The desktop page's routes follow "#", as the root's router reads them.
startAtLogin(isDesktopShell());
mountPage("root", <App />);
