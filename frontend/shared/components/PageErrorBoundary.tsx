import { Component, type ErrorInfo, type ReactNode } from "react";
import { PillButton } from "./PillButton";

interface PageErrorBoundaryProps {
  children: ReactNode;
  fallbackNavigateTo?: string;
}

/** Contains a page that fails to render; the frame and the providers around it stay. */
export class PageErrorBoundary extends Component<PageErrorBoundaryProps, { failed: boolean }> {
  override state = { failed: false };

  static getDerivedStateFromError(): { failed: boolean } {
    return { failed: true };
  }

  override componentDidCatch(error: Error, info: ErrorInfo): void {
    console.error("[PageErrorBoundary] Uncaught render error:", error, info.componentStack);
  }

  private goHome = () => {
    this.setState({ failed: false });
    window.location.hash = `#${this.props.fallbackNavigateTo ?? "/app"}`;
    window.location.reload();
  };

  override render() {
    if (!this.state.failed) return this.props.children;
    return (
      <div role="alert" className="flex flex-1 flex-col items-center justify-center gap-3 p-8">
        <h2 className="font-serif text-3xl text-neutral-950">Something went wrong</h2>
        <p className="text-sm text-neutral-600">
          An unexpected error occurred while loading this page.
        </p>
        <div className="mt-3 flex gap-3">
          <PillButton variant="secondary" onClick={() => this.setState({ failed: false })}>
            Try Again
          </PillButton>
          <PillButton onClick={this.goHome}>Go Home</PillButton>
        </div>
      </div>
    );
  }
}
