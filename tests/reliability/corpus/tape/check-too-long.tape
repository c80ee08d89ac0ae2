vantaflux-tape 1
check 60 123456789abcdef012
end 60
