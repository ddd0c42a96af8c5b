/**
 * The font files the PDF documents fetch from the app's own scheme, and the npm files they
 * are copied from at build time.
 */
export const PDF_FONT_FILES: Record<string, string> = {
  "fonts/Inter-Regular.ttf": "@expo-google-fonts/inter/400Regular/Inter_400Regular.ttf",
  "fonts/Inter-Bold.ttf": "@expo-google-fonts/inter/700Bold/Inter_700Bold.ttf",
  "fonts/InstrumentSerif-Regular.ttf":
    "@expo-google-fonts/instrument-serif/400Regular/InstrumentSerif_400Regular.ttf",
  "fonts/NotoSansJP-Regular.ttf":
    "@expo-google-fonts/noto-sans-jp/400Regular/NotoSansJP_400Regular.ttf",
};
