import { describe, expect, it } from "vitest";
import type { CustomTemplate } from "../../../shared/user-settings";
import {
  canSubmit,
  createBody,
  formError,
  formFromTemplate,
  saveFailure,
  spellModelId,
  updateBody,
} from "./template-form";

const template = {
  id: "t1",
  name: " Sales ",
  description: "",
  sections: [
    { title: "C", instructions: "third", order: 2 },
    { title: "A", instructions: "first", order: 0 },
    { title: "B", instructions: "second", order: 1 },
  ],
  generate_action_items: false,
  generate_mind_map: true,
  themeId: "custom:t1",
  theme_id: "custom:t1",
} as CustomTemplate;

describe("template form bodies", () => {
  it("loads sections by order and saves them renumbered from 0", () => {
    const form = formFromTemplate(template);
    expect(form.sections.map((s) => s.title)).toEqual(["A", "B", "C"]);
    expect(form.nextId).toBe(3);
    expect(updateBody(form, template)).toEqual({
      name: "Sales",
      description: null,
      sections: [
        { title: "A", instructions: "first", order: 0 },
        { title: "B", instructions: "second", order: 1 },
        { title: "C", instructions: "third", order: 2 },
      ],
      generate_action_items: false,
      generate_mind_map: true,
    });
  });

  it("creates with no description key when it is blank and the fixed flags", () => {
    const form = { ...formFromTemplate(null), name: " New ", description: "  " };
    form.sections = [{ id: 0, title: " T ", instructions: " I " }];
    expect(createBody(form)).toEqual({
      name: "New",
      sections: [{ title: "T", instructions: "I", order: 0 }],
      generate_action_items: true,
      generate_mind_map: false,
    });
  });

  it.each([
    ["blank name", "  ", [{ title: "T", instructions: "I" }], "Name is required"],
    [
      "blank instructions",
      "N",
      [
        { title: "T", instructions: "I" },
        { title: "T2", instructions: "   " },
      ],
      "All sections must include a title and instructions",
    ],
    ["complete", "N", [{ title: "T", instructions: "I" }], null],
  ])("%s", (_name, name, sections, error) => {
    const form = {
      name,
      description: "",
      nextId: 2,
      sections: sections.map((s, id) => ({ id, ...s })),
    };
    expect(formError(form)).toBe(error);
    expect(canSubmit(form)).toBe(error === null);
  });
});

describe("saveFailure", () => {
  it.each([
    [400, { message: "Too long" }, { kind: "form", text: "Too long" }],
    [400, {}, { kind: "form", text: "Invalid input" }],
    [409, { error: "Taken" }, { kind: "toast", text: "Taken" }],
    [409, null, { kind: "toast", text: "A template with this name already exists" }],
    [500, null, { kind: "toast", text: "Failed to create template" }],
  ])("%s %j", (status, body, outcome) => {
    expect(saveFailure(status, body)).toEqual(outcome);
  });
});

it("spells unknown model ids", () => {
  expect(spellModelId("gemini3FlashPreview")).toBe("Gemini 3 Flash Preview");
});
