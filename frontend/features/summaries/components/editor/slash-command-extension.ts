import { Extension } from "@tiptap/core";
import { PluginKey } from "@tiptap/pm/state";
import { ReactRenderer } from "@tiptap/react";
import Suggestion, { type SuggestionKeyDownProps, type SuggestionProps } from "@tiptap/suggestion";
import tippy, { type Instance } from "tippy.js";
import { filterSlashCommands, type SlashCommand } from "../../lib/slash-commands";
import {
  SlashCommandMenu,
  type SlashCommandMenuHandle,
  type SlashCommandMenuProps,
} from "./SlashCommandMenu";

type MenuProps = SuggestionProps<SlashCommand, SlashCommand>;

function menuPopup() {
  let renderer: ReactRenderer<SlashCommandMenuHandle, SlashCommandMenuProps> | null = null;
  let popup: Instance | null = null;
  const anchor = (props: MenuProps) => () => props.clientRect?.() ?? new DOMRect();

  return {
    onStart: (props: MenuProps) => {
      if (!props.clientRect) return;
      renderer = new ReactRenderer(SlashCommandMenu, {
        props: { items: props.items, command: props.command },
        editor: props.editor,
      });
      popup = tippy(document.body, {
        getReferenceClientRect: anchor(props),
        appendTo: () => document.body,
        content: renderer.element,
        showOnCreate: true,
        interactive: true,
        trigger: "manual",
        placement: "bottom-start",
        animation: false,
        maxWidth: 320,
      });
    },
    onUpdate: (props: MenuProps) => {
      renderer?.updateProps({ items: props.items, command: props.command });
      if (props.clientRect) popup?.setProps({ getReferenceClientRect: anchor(props) });
    },
    onKeyDown: ({ event }: SuggestionKeyDownProps) => {
      if (event.key === "Escape") {
        popup?.hide();
        return true;
      }
      return renderer?.ref?.onKeyDown(event) ?? false;
    },
    onExit: () => {
      popup?.destroy();
      renderer?.destroy();
      popup = null;
      renderer = null;
    },
  };
}

/** "/" opens a menu of block commands at the cursor. */
export const SlashCommandExtension = Extension.create({
  name: "slashCommand",
  addProseMirrorPlugins() {
    return [
      Suggestion<SlashCommand, SlashCommand>({
        editor: this.editor,
        pluginKey: new PluginKey("slashCommand"),
        char: "/",
        allowSpaces: false,
        startOfLine: false,
        items: ({ query }) => filterSlashCommands(query),
        command: ({ editor, range, props }) => props.command({ editor, range }),
        render: menuPopup,
      }),
    ];
  },
});
