import type { Element as HastElement, ElementContent } from "hast";
import type { ReactNode } from "react";
import Markdown, { type Components } from "react-markdown";
import rehypeKatex from "rehype-katex";
import remarkGfm from "remark-gfm";
import remarkMath from "remark-math";
import "katex/dist/katex.min.css";
import { openExternalUrl } from "../../../shared/lib/open-external-url";
import { KATEX_LIMITS } from "./katex-options";
import { isSafeImageSrc, isSafeLinkHref } from "./link-rule";
import { preprocessMarkdownMath } from "./preprocess-markdown-math";

export interface SafeMarkdownProps {
  markdown: string;
  /** Views that must not reach the network on their own (Ask) show every picture as its alt text. */
  allowRemoteImages?: boolean;
  /** Lets a view draw some bold texts as something else (speaker chips); undefined keeps bold. */
  renderStrong?: (text: string) => ReactNode | undefined;
  /** Draws fenced code blocks (language from "language-{name}", text as given); <pre> otherwise. */
  renderCodeBlock?: (block: { language: string | null; code: string }) => ReactNode;
  className?: string;
}

// Only "$$" opens math: a lone "$" is far more often money than a formula in meeting notes.
const remarkPlugins = [remarkGfm, [remarkMath, { singleDollarTextMath: false }]] as const;
// Trust off keeps \href, \url, \includegraphics and \htmlData from making links, pictures or attributes.
const rehypePlugins = [
  [rehypeKatex, { ...KATEX_LIMITS, throwOnError: false, strict: false, trust: false }],
] as const;

function textOf(nodes: ElementContent[]): string {
  return nodes
    .map((child) =>
      child.type === "text" ? child.value : child.type === "element" ? textOf(child.children) : "",
    )
    .join("");
}

// Every address is checked again where it is drawn; this only stops react-markdown from
// keeping an address it would not draw anyway.
function keepSafeUrl(url: string, key: string): string {
  if (key === "src") return isSafeImageSrc(url) ? url : "";
  return isSafeLinkHref(url) ? url : "";
}

function baseComponents(allowRemoteImages: boolean): Components {
  return {
    a: ({ href, children }) =>
      isSafeLinkHref(href) ? (
        <button
          type="button"
          className="inline cursor-pointer text-blue-600 underline underline-offset-2 hover:text-blue-800"
          title={href}
          onClick={() => void openExternalUrl(href.trim())}
        >
          {children}
        </button>
      ) : (
        <span>{children}</span>
      ),
    img: ({ src, alt }) =>
      allowRemoteImages && isSafeImageSrc(src) ? (
        <img
          src={src}
          alt={alt ?? ""}
          referrerPolicy="no-referrer"
          loading="lazy"
          className="my-2 max-w-full rounded"
        />
      ) : (
        <span className="text-neutral-500">{alt ?? ""}</span>
      ),
    h1: ({ children }) => <h1 className="mt-5 mb-3 text-2xl font-bold">{children}</h1>,
    h2: ({ children }) => <h2 className="mt-4 mb-2 text-xl font-bold">{children}</h2>,
    h3: ({ children }) => <h3 className="mt-3 mb-2 text-lg font-bold">{children}</h3>,
    p: ({ children }) => <p className="my-2 leading-relaxed">{children}</p>,
    ul: ({ children }) => <ul className="my-2 list-disc space-y-1 pl-6">{children}</ul>,
    ol: ({ children }) => <ol className="my-2 list-decimal space-y-1 pl-6">{children}</ol>,
    blockquote: ({ children }) => (
      <blockquote className="my-3 border-l-4 border-neutral-300 pl-4 text-neutral-700 italic">
        {children}
      </blockquote>
    ),
    code: ({ children, className }) => (
      <code className={`rounded bg-neutral-100 px-1 py-0.5 font-mono text-sm ${className ?? ""}`}>
        {children}
      </code>
    ),
    pre: ({ children }) => (
      <pre className="my-3 overflow-x-auto rounded-lg bg-neutral-100 p-3 text-sm">{children}</pre>
    ),
    table: ({ children }) => (
      <div className="my-3 overflow-x-auto">
        <table className="min-w-full border-collapse text-sm">{children}</table>
      </div>
    ),
    thead: ({ children }) => <thead className="bg-neutral-100">{children}</thead>,
    th: ({ children }) => (
      <th className="border border-neutral-200 px-3 py-2 text-left font-semibold uppercase">
        {children}
      </th>
    ),
    td: ({ children }) => <td className="border border-neutral-200 px-3 py-2">{children}</td>,
  };
}

/**
 * The one renderer of Markdown that comes from the server or a model. Raw HTML is never
 * parsed, links open outside the app, and only https pictures load.
 */
export function SafeMarkdown({
  markdown,
  allowRemoteImages = true,
  renderStrong,
  renderCodeBlock,
  className,
}: SafeMarkdownProps) {
  const components = baseComponents(allowRemoteImages);
  if (renderCodeBlock) {
    components.pre = ({ node }) => {
      const code = (node as HastElement | undefined)?.children.find(
        (child): child is HastElement => child.type === "element" && child.tagName === "code",
      );
      const classes = code?.properties.className;
      const language = (Array.isArray(classes) ? classes : [])
        .map(String)
        .find((name) => name.startsWith("language-"));
      return renderCodeBlock({
        language: language ? language.slice("language-".length) : null,
        code: textOf(code?.children ?? []),
      });
    };
  }
  if (renderStrong) {
    components.strong = ({ node, children }) => {
      const custom = renderStrong(textOf((node as HastElement | undefined)?.children ?? []));
      return custom === undefined ? <strong>{children}</strong> : custom;
    };
  }
  return (
    <div className={className}>
      <Markdown
        remarkPlugins={remarkPlugins as never}
        rehypePlugins={rehypePlugins as never}
        components={components}
        urlTransform={keepSafeUrl}
        skipHtml
      >
        {preprocessMarkdownMath(markdown)}
      </Markdown>
    </div>
  );
}
