import { describe, expect, it } from "vitest";
import { searchOptions } from "./OptionSearchList";

const OPTIONS = [
  { value: "flash", title: "Gemini Flash", description: "Fast answers" },
  { value: "pro", title: "Gemini Pro", description: "Careful, slower" },
  { value: "de", title: "German" },
];

describe("searchOptions", () => {
  it.each([
    ["a blank search keeps all", "   ", true, ["flash", "pro", "de"]],
    ["titles match ignoring case and blanks", " gemini P ", true, ["pro"]],
    ["descriptions match", "SLOWER", true, ["pro"]],
    ["descriptions are left out when told", "slower", false, []],
    ["a search matching nothing", "klingon", true, []],
  ])("%s", (_case, search, descriptions, values) => {
    expect(searchOptions(OPTIONS, search, descriptions).map((o) => o.value)).toEqual(values);
  });
});
