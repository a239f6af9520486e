On Error Resume Next
x = 1 / 0
If Err.Number = 11 Then Err.Clear
Err.Raise 1000, "src", "text"
y = Err.Description & Err.Source
Set o = CreateObject("Scripting.FileSystemObject")
z = Foo(1)
On Error GoTo 0
w = 1 / 0
