// Validates CycloneDX JSON bills of materials against the schema of the version each names
// (the strict schema, which refuses fields it does not define), with the CycloneDX library's
// own validator; prints one line a file and exits 1 when any is invalid.
// Usage: node tests/release/validate_sbom.mjs FILE.cdx.json...
import { readFileSync } from "node:fs";
import { basename } from "node:path";
import { Spec, Validation } from "@cyclonedx/cyclonedx-library";

const files = process.argv.slice(2);
if (files.length === 0) {
  console.error("usage: node validate_sbom.mjs FILE.cdx.json...");
  process.exit(2);
}
let invalid = 0;
for (const file of files) {
  const text = readFileSync(file, "utf8");
  const version = JSON.parse(text).specVersion;
  const validator = new Validation.JsonStrictValidator(version ?? Spec.Version.v1dot5);
  const errors = await validator.validate(text);
  if (errors === null) {
    console.log(`valid CycloneDX ${version}: ${basename(file)}`);
  } else {
    console.log(`INVALID CycloneDX ${version}: ${basename(file)}\n${JSON.stringify(errors, null, 2)}`);
    invalid = 1;
  }
}
process.exit(invalid);
