import { useEffect, useState } from "react";

const widthNow = () => (typeof window === "undefined" ? 1280 : window.innerWidth);

export function useWindowWidth(): number {
  const [width, setWidth] = useState(widthNow);
  useEffect(() => {
    const onResize = () => setWidth(widthNow());
    window.addEventListener("resize", onResize);
    return () => window.removeEventListener("resize", onResize);
  }, []);
  return width;
}
