/*
 * Builds the whole report as a pugixml tree in memory, turns it into text and hands that text to
 * the file layer in one piece. The counts on the root element are summed before the tree is begun,
 * and the tree then follows the run: a suite per file, a test case per scenario, and a failure
 * element only under those that did not pass.
 */
#include "app/scenario/JUnitReport.h"

#include <pugixml.hpp>

#include <sstream>

#include "platform/store/AtomicFile.h"

namespace ms::scenario {

std::string JUnitReportXml(const std::vector<FileOutcome>& files) {
  // Two files with 3 and 2 scenarios, one of them failed, give 5 tests and 1 failure.
  int tests = 0, failures = 0;
  for (const FileOutcome& file : files) {
    tests += static_cast<int>(file.scenarios.size());
    failures += file.failures();
  }

  pugi::xml_document document;
  // With a declaration node in the tree, pugixml does not write its default one, which would not
  // name the encoding.
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = document.append_child("testsuites");
  root.append_attribute("name") = "missionshooter scenarios";
  root.append_attribute("tests") = tests;
  root.append_attribute("failures") = failures;

  for (const FileOutcome& file : files) {
    const std::string path = file.path.string();
    pugi::xml_node suite = root.append_child("testsuite");
    suite.append_attribute("name") = path.c_str();
    suite.append_attribute("tests") = static_cast<int>(file.scenarios.size());
    suite.append_attribute("failures") = file.failures();
    // Timeouts are counted among the failures, not as errors; only the failure's `type` tells them
    // apart.
    suite.append_attribute("errors") = 0;
    suite.append_attribute("skipped") = 0;
    for (const Outcome& scenario : file.scenarios) {
      pugi::xml_node testcase = suite.append_child("testcase");
      testcase.append_attribute("name") = scenario.name.c_str();
      // pugixml copies the value, so the temporary string may end with this statement.
      testcase.append_attribute("classname") = file.path.stem().string().c_str();
      testcase.append_attribute("file") = path.c_str();
      testcase.append_attribute("line") = scenario.line;
      if (scenario.passed) continue;
      const std::string message = "expected " + scenario.expected + ", found " + scenario.found;
      // This names the line of the failed step, whereas the `line` attribute above gives the
      // scenario's own line.
      const std::string details = path + ":" + std::to_string(scenario.failedLine) + ": " + scenario.step +
                                  "\nexpected: " + scenario.expected + "\nfound:    " + scenario.found + "\n";
      pugi::xml_node failure = testcase.append_child("failure");
      failure.append_attribute("message") = message.c_str();
      failure.append_attribute("type") = scenario.timedOut ? "ScenarioTimeout" : "ScenarioFailure";
      failure.append_child(pugi::node_pcdata).set_value(details.c_str());
    }
  }

  std::ostringstream xml;
  document.save(xml, "  ", pugi::format_default, pugi::encoding_utf8);
  return xml.str();
}

void WriteJUnitReport(const std::filesystem::path& path, const std::vector<FileOutcome>& files) {
  WriteFileAtomically(path, JUnitReportXml(files));
}

}  // namespace ms::scenario
